// The correction memory of the limited-memory minimiser: its latest pairs (s, y), s a step
// x_new - x_old and y the matching gradient change g_new - g_old, in a ring of heap nodes, and
// the two-loop recursion that turns them into a search direction.
//
// The ring is held by two handles: first, the oldest pair, and last, the newest. Following
// next from first visits the pairs from oldest to newest and comes back to first; prev runs
// the other way, so last->next is first and first->prev is last. A ring holds at least one
// node. Nodes are owned by the ring and released only by destroy.
#pragma once

#include "nlp/vector.hpp"

namespace NLP {

struct Correction {
    int n;             // length of s and y, fixed at allocation
    double alpha;      // written by the first pass of direction, read by its second
    double sy;         // s.y, the curvature of the pair
    Vector s;          // the step
    Vector y;          // the gradient change
    Correction* prev;  // the next older pair (from the oldest: the newest)
    Correction* next;  // the next newer pair (from the newest: the oldest)
};

// Copies the pair into the node; sy = sum of s(i) * y(i), in increasing i from 0.0.
inline void fill(Correction& node, int n, const Vector& s, const Vector& y) {
    double sy = 0.0;
    for (int i = 1; i <= n; ++i) {
        node.s(i) = s(i);
        node.y(i) = y(i);
        sy = s(i) * y(i) + sy;
    }
    node.sy = sy;
}

inline Correction* allocate(int n) {
    return new Correction{n, 0.0, 0.0, Vector(n), Vector(n), nullptr, nullptr};
}

// A ring of one node holding the pair. The handles' old values are not read.
inline void create(Correction*& first, Correction*& last, int n, const Vector& s, const Vector& y) {
    Correction* node = allocate(n);
    fill(*node, n, s, y);
    node->next = node;
    node->prev = node;
    first = node;
    last = node;
}

// A new node for the pair, linked in as the newest, between the old newest and first.
inline void insert(Correction* first, Correction*& last, int n, const Vector& s, const Vector& y) {
    Correction* node = allocate(n);
    fill(*node, n, s, y);
    node->next = first;
    node->prev = first->prev;
    first->prev->next = node;
    first->prev = node;
    last = node;
}

// Overwrites the oldest pair with the new one, which becomes the newest: both handles move one
// step along next. Allocates nothing; a ring of one node just has its pair replaced.
inline void rotate(Correction*& first, Correction*& last, int n, const Vector& s, const Vector& y) {
    first = first->next;
    Correction* oldest = last->next;
    fill(*oldest, n, s, y);
    last = oldest;
}

// d = -H*g by the two-loop recursion over every stored pair, H0 = (sy / y.y of the newest
// pair) * I. Writes alpha in every node and nothing else. No curvature guard: a zero sy or
// y.y gives infinities or NaN in d.
//
//   d = g
//   newest to oldest:  alpha = (s.d) / sy;  d = d - alpha * y
//   d = (sy / y.y of the newest) * d
//   oldest to newest:  beta = (y.d) / sy;  d = (alpha - beta) * s + d
//   d = -d
//
// Each update of d is fused with the dot product of the next pair that reads it, element by
// element: the same operations in the same order as separate passes, in half the passes over
// memory. y.y of the newest pair does not depend on d and is summed in the first pass.
inline void direction(Correction* first, Correction* last, int n, const Vector& g, Vector& d) {
    const double* gv = g.upto(n);
    double* dv = d.upto(n);

    double sd = 0.0;
    double yy = 0.0;
    {
        const double* s = last->s.upto(n);
        const double* y = last->y.upto(n);
        for (int i = 0; i < n; ++i) {
            dv[i] = gv[i];
            sd = sd + s[i] * dv[i];
            yy = yy + y[i] * y[i];
        }
    }

    // First pass, from the newest (first's prev) back to first.
    double yd = 0.0;
    for (Correction* p = last;; p = p->prev) {
        p->alpha = sd / p->sy;
        const double alpha = p->alpha;
        const double* y = p->y.upto(n);
        if (p == first) {
            // The last update of the first pass, the scaling and y.d of the oldest pair.
            const double scale = last->sy / yy;
            for (int i = 0; i < n; ++i) {
                dv[i] = dv[i] - alpha * y[i];
                dv[i] = scale * dv[i];
                yd = yd + y[i] * dv[i];
            }
            break;
        }
        const double* s = p->prev->s.upto(n);
        sd = 0.0;
        for (int i = 0; i < n; ++i) {
            dv[i] = dv[i] - alpha * y[i];
            sd = sd + s[i] * dv[i];
        }
    }

    // Second pass, from first (last's next) on to last.
    for (Correction* p = first;; p = p->next) {
        const double c = p->alpha - yd / p->sy;
        const double* s = p->s.upto(n);
        if (p == last) {
            for (int i = 0; i < n; ++i) dv[i] = -(c * s[i] + dv[i]);
            break;
        }
        const double* y = p->next->y.upto(n);
        yd = 0.0;
        for (int i = 0; i < n; ++i) {
            dv[i] = c * s[i] + dv[i];
            yd = yd + y[i] * dv[i];
        }
    }
}

// Releases every node and nulls both handles. The newest goes last, so that the walk never
// compares with a node already released.
inline void destroy(Correction*& first, Correction*& last) {
    Correction* p = last->next;
    while (p != last) {
        Correction* const q = p->next;
        delete p;
        p = q;
    }
    delete last;
    first = nullptr;
    last = nullptr;
}

// Owns the handles of one minimiser call: a ring still standing when the call ends, normally
// or by an exception, is destroyed.
struct Ring {
    Correction* first = nullptr;
    Correction* last = nullptr;

    Ring() = default;
    Ring(const Ring&) = delete;
    Ring& operator=(const Ring&) = delete;
    ~Ring() {
        if (last != nullptr) destroy(first, last);
    }
};

}  // namespace NLP
