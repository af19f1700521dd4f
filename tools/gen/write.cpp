// The model file of a generated net.
#include <charconv>
#include <cstdio>
#include <string>

#include "gen/nets.hpp"
#include "nlp/index.hpp"

namespace gen {

namespace {

// Buffered writing with std::to_chars: shortest text that reads back to the same double.
class Writer {
  public:
    explicit Writer(std::FILE* file) : file_(file) {}
    // Writes what is left in the buffer but does not close the file, which stays with the caller.
    // After ok() the buffer is empty and this writes nothing.
    ~Writer() { flush(); }
    // room drops the result of its flushes, but the stream remembers a failed write, and ferror
    // reports it here. fflush is needed too, as the C library may still hold back text that fwrite
    // accepted.
    bool ok() { return flush() && std::fflush(file_) == 0 && !std::ferror(file_); }
    Writer& text(const std::string& words) {
        for (char c : words) put(c);
        return *this;
    }
    Writer& number(double value) {
        // The shortest text of a double has at most 24 characters, as in -2.2250738585072014e-308,
        // so to_chars cannot run out of space and its error code is not read.
        room(32);
        used_ = static_cast<std::size_t>(
            std::to_chars(buffer_ + used_, buffer_ + sizeof buffer_, value).ptr - buffer_);
        return *this;
    }
    Writer& number(long long value) {
        // A 64-bit integer takes at most 20 characters with its sign.
        room(24);
        used_ = static_cast<std::size_t>(
            std::to_chars(buffer_ + used_, buffer_ + sizeof buffer_, value).ptr - buffer_);
        return *this;
    }
    // The cast picks the long long overload; without it the call would choose this one again and
    // never end.
    Writer& number(int value) { return number(static_cast<long long>(value)); }
    Writer& put(char c) {
        room(1);
        buffer_[used_++] = c;
        return *this;
    }

  private:
    // Callers reserve before they write, and n must stay below the size of the buffer, since a
    // flush can free no more than that.
    void room(std::size_t n) {
        if (sizeof buffer_ - used_ < n) flush();
    }
    bool flush() {
        // An empty buffer counts as written, as 0 equals 0.
        const bool written = std::fwrite(buffer_, 1, used_, file_) == used_;
        used_ = 0;
        return written;
    }
    std::FILE* file_;
    char buffer_[1 << 16];
    std::size_t used_ = 0;
};

}  // namespace

// Each list goes out with its count ahead of its lines. Nodes, materials and elements are numbered
// from 1 in list order, which matches the numbers that elements, supports and loads refer to.
bool write(const GeneratedNet& net, const Options& o, std::FILE* file) {
    Writer w(file);
    const int nodes = static_cast<int>(net.x.size());
    const int elements = static_cast<int>(net.elements.size());
    w.text(net.title).text(", written by cablenet-gen\n");
    w.text(
        ":Run parameters  curvature factor, line search limit, tolerance factor, force scale, "
        "iteration limit, memory size\n");
    w.number(o.curvature).put(' ').number(o.line_search).put(' ').number(o.tolerance).put(' ');
    w.number(o.force_scale).put(' ').number(o.iterations).put(' ').number(o.memory).put('\n');
    w.text(":Nodes\n").number(nodes).text("\nNo. X Y Z\n");
    for (int i = 0; i < nodes; ++i) {
        const std::size_t at = NLP::to_size(i);
        w.number(i + 1).put(' ').number(net.x[at]).put(' ').number(net.y[at]).put(' ');
        w.number(net.z[at]).put('\n');
    }
    w.text(":Materials\n").number(static_cast<int>(net.materials.size()));
    w.text("\nNo. Modulus Area Weight\n");
    int number = 0;
    for (const GeneratedNet::Material& m : net.materials) {
        w.number(++number).put(' ').number(m.modulus).put(' ').number(m.area).put(' ');
        w.number(m.weight);
        if (m.bar) w.text(" bar");
        // A remark follows the word bar after one space, and stands two spaces after the weight
        // when there is no bar.
        if (!m.remark.empty()) w.text(m.bar ? " " : "  ").text(m.remark);
        w.put('\n');
    }
    w.text(":Elements\n").number(elements).text("\nNo. End1 End2 Material\n");
    // Counted while the elements go out, because the number of states must precede their lines. A
    // wheel of 3 spokes with 4 segments has 36 elements, 6 of them bars, so 30 are stated.
    int stated = 0;
    for (int e = 0; e < elements; ++e) {
        const GeneratedNet::Element& element = net.elements[NLP::to_size(e)];
        w.number(e + 1).put(' ').number(element.end1).put(' ').number(element.end2).put(' ');
        w.number(element.material).put('\n');
        if (element.state != 0) ++stated;
    }
    w.text(":States  ").text(net.states_note).put('\n').number(stated);
    // With no stated element the section ends after its 0, without column heads.
    if (stated > 0) w.text("\nNo. State Cut");
    w.put('\n');
    for (int e = 0; e < elements; ++e) {
        const GeneratedNet::Element& element = net.elements[NLP::to_size(e)];
        if (element.state == 0) continue;
        // The element keeps its number from the full list, so the numbers here may skip where bars
        // were left out.
        w.number(e + 1).put(' ').number(element.state).put(' ').number(element.cut).put('\n');
    }
    w.text(":Supports\n").number(static_cast<int>(net.supports.size()));
    w.text("\nNode Direction Displacement\n");
    for (const auto& s : net.supports) w.number(s.node).put(' ').number(s.direction).text(" 0\n");
    w.text(":Loads\n").number(static_cast<int>(net.loads.size()));
    w.text("\nNode Direction Force\n");
    for (const auto& l : net.loads)
        w.number(l.node).put(' ').number(l.direction).put(' ').number(l.force).put('\n');
    // The result is settled here, before the destructor runs, so a failed last flush still reaches
    // the caller as false.
    return w.ok();
}

}  // namespace gen
