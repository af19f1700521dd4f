// Writing the marks of net.svg: positions in tenths of a pixel, lines, and paths of many short
// lines encoded in relative steps so that a cable of many elements is one run of small numbers.
#pragma once

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "drawing/svg_layout.hpp"
#include "model/model.hpp"
#include "results/textfile.hpp"

namespace drawing::marks {

// A page position in tenths of a pixel, without a trailing ".0", appended to out.
void tenths_text(std::string& out, long long tenths);

// x written in tenths of a pixel.
void pixels(results::TextFile& file, double x);

// The attribute name="x" (x in tenths of a pixel), after a blank.
void attribute(results::TextFile& file, const char* name, double x);

void line(results::TextFile& file, page::Point a, page::Point b);

// The d of a path of many short lines. A line that starts or ends where the last one ended
// continues from there with relative steps, as the lines of one cable do; any other starts
// afresh.
class Path {
  public:
    void segment(page::Point a, page::Point b) {
        const long long ax = std::llround(a.x * 10.0), ay = std::llround(a.y * 10.0);
        const long long bx = std::llround(b.x * 10.0), by = std::llround(b.y * 10.0);
        if (pen_ && ax == x_ && ay == y_) {
            step(bx, by);
        } else if (pen_ && bx == x_ && by == y_) {
            step(ax, ay);
        } else {
            move(ax, ay);
            step(bx, by);
        }
    }
    // A line that always starts afresh, for the arrows.
    void stroke(page::Point a, page::Point b) {
        move(std::llround(a.x * 10.0), std::llround(a.y * 10.0));
        step(std::llround(b.x * 10.0), std::llround(b.y * 10.0));
    }
    // The outline of a filled area through the count corners, starting afresh: the fill closes
    // it.
    void polygon(const page::Point* corners, int count) {
        move(std::llround(corners[0].x * 10.0), std::llround(corners[0].y * 10.0));
        for (int i = 1; i < count; ++i)
            step(std::llround(corners[i].x * 10.0), std::llround(corners[i].y * 10.0));
    }
    bool empty() const { return d_.empty(); }
    const std::string& text() const { return d_; }

  private:
    void move(long long x, long long y) {
        d_ += 'M';
        tenths_text(d_, x);
        d_ += ' ';
        tenths_text(d_, y);
        relative_ = false;
        x_ = x;
        y_ = y;
        pen_ = true;
    }
    void step(long long x, long long y) {
        d_ += relative_ ? ' ' : 'l';
        tenths_text(d_, x - x_);
        d_ += ' ';
        tenths_text(d_, y - y_);
        relative_ = true;
        x_ = x;
        y_ = y;
    }

    std::string d_;
    bool pen_ = false;
    bool relative_ = false;
    long long x_ = 0, y_ = 0;
};

// <path style d="..."/> on a line of its own; nothing for an empty path.
void path(results::TextFile& file, const Path& d, const std::string& style);

// One path of the lines of the three views, each view's lines kept apart so that they chain.
struct Paths {
    Path view[3];
};

void path(results::TextFile& file, const Paths& d, const std::string& style);

// The end nodes of the elements, ordered so that as many as possible follow on from the one
// before: each run goes on from its last node along an element not yet taken, as far as it
// leads, so that a path draws a cable of many elements as one line of relative steps.
std::vector<std::pair<int, int>> walk(const model::Model& model, const std::vector<int>& elements);

}  // namespace drawing::marks
