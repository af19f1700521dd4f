// Where each datum of a model file stands. The reader tells an observer of every marker, count,
// header and data line it reads; the plain observer hears nothing, which is all a run needs.
// Sources is the observer that keeps the lines: whatever talks about a model's lines (the
// model checker) takes them from here, from the program's own reading of the file, never from a
// second one. Lines are numbered from 1; 0 means none.
#pragma once

#include <string>
#include <vector>

#include "model/model.hpp"

namespace reader {

enum class Section { parameters, nodes, materials, elements, states, supports, loads };

class Observer {
  public:
    virtual ~Observer() = default;
    // The section opened by the marker on line marker; its count (or, for the run parameters,
    // its first value) stands on line count. size: the count as written (0 for the run
    // parameters); entries: how many entries the section's table holds (nodes for the supports
    // and the loads, elements for the states).
    virtual void opened(Section, long long /*marker*/, long long /*count*/, int /*size*/,
                        int /*entries*/) {}
    // The line skipped as the section's header, and whether it began with ':' (a marker taken
    // for the header: the reader goes on to the following marker for the next section).
    virtual void header(Section, long long /*line*/, bool /*marker*/) {}
    // The data line for an entry (number; direction 1..3 for a support or a load, 0 elsewhere)
    // begins on line. An element, a support or a load is told once its line has been read
    // whole, the others as soon as their number is.
    virtual void named(Section, int /*number*/, int /*direction*/, long long /*line*/) {}
    // Whether the observer hears the lines skipped after a section's data (below). Only for
    // one that does the reader keeps their text, and reads on after the loads.
    virtual bool hears_skipped() const { return false; }
    // A line after the section's data (the lines its count announces, or the run parameters),
    // before the next marker, or after the loads to the end of the file: a free comment to the
    // reader. text is the line without its line end.
    virtual void skipped(Section, long long /*line*/, const std::string& /*text*/) {}
    // The words around the data, told only to an observer that hears the skipped lines: what
    // follows the ':' of the section's marker (after opened), the line skipped as its header
    // (after header), and each line before the first marker, the title's among them.
    virtual void marker_text(Section, const std::string& /*text*/) {}
    virtual void header_text(Section, const std::string& /*text*/) {}
    virtual void preamble_line(long long /*line*/, const std::string& /*text*/) {}
};

// Tells two observers of every line: a program that keeps the lines (Sources) and checks the
// references as cablenet does (References).
class Both final : public Observer {
  public:
    Both(Observer& first, Observer& second) : first_(first), second_(second) {}

    void opened(Section section, long long marker, long long count, int size,
                int entries) override {
        first_.opened(section, marker, count, size, entries);
        second_.opened(section, marker, count, size, entries);
    }
    void header(Section section, long long line, bool marker) override {
        first_.header(section, line, marker);
        second_.header(section, line, marker);
    }
    void named(Section section, int number, int direction, long long line) override {
        first_.named(section, number, direction, line);
        second_.named(section, number, direction, line);
    }
    bool hears_skipped() const override {
        return first_.hears_skipped() || second_.hears_skipped();
    }
    void skipped(Section section, long long line, const std::string& text) override {
        if (first_.hears_skipped()) first_.skipped(section, line, text);
        if (second_.hears_skipped()) second_.skipped(section, line, text);
    }
    void marker_text(Section section, const std::string& text) override {
        if (first_.hears_skipped()) first_.marker_text(section, text);
        if (second_.hears_skipped()) second_.marker_text(section, text);
    }
    void header_text(Section section, const std::string& text) override {
        if (first_.hears_skipped()) first_.header_text(section, text);
        if (second_.hears_skipped()) second_.header_text(section, text);
    }
    void preamble_line(long long line, const std::string& text) override {
        if (first_.hears_skipped()) first_.preamble_line(line, text);
        if (second_.hears_skipped()) second_.preamble_line(line, text);
    }

  private:
    Observer& first_;
    Observer& second_;
};

// A data line replaced by a later one for the same entry: the later line wins.
struct Repeat {
    int number;     // node, material or element; the node of a support or a load
    int direction;  // 1..3 for a support or a load, 0 elsewhere
    long long earlier;
    long long later;
};

// A line as written, by its number.
struct Line {
    long long number;
    std::string text;
};

// The lines of one section as the reader met them.
struct SectionLines {
    long long marker = 0;  // the line starting with ':' that opened the section
    long long count = 0;   // where the count stands (the first run parameter in section 1)
    int size = 0;          // the count as written; 0 for the run parameters
    long long header = 0;  // the line skipped as a header; 0 when none was skipped
    bool header_is_marker = false;
    std::vector<Repeat> repeats;  // in the order of the file
    std::vector<Line> skipped;    // the lines after the data, up to the next marker
    std::string marker_text;      // what follows the marker's ':'
    std::string header_text;      // the header line as written, where one was skipped
};

class Sources final : public Observer {
  public:
    SectionLines parameters, nodes, materials, elements, states, supports, loads;
    std::vector<Line> preamble;  // the lines before the first marker, the title's among them

    // The line of the last data line naming each entry, where the entry's number stands;
    // 0 when no line of the section names it. Created with their sections.
    NLP::Array<long long> node_lines;           // by node
    NLP::Array<long long> material_lines;       // by material
    NLP::Array<long long> element_lines;        // by element
    NLP::Array<long long> state_lines;          // by element
    model::NodeTable<long long> support_lines;  // by node and direction
    model::NodeTable<long long> load_lines;     // by node and direction

    SectionLines& lines(Section section);
    const SectionLines& lines(Section section) const {
        return const_cast<Sources*>(this)->lines(section);
    }

    void opened(Section section, long long marker, long long count, int size, int entries) override;
    void header(Section section, long long line, bool marker) override;
    void named(Section section, int number, int direction, long long line) override;
    bool hears_skipped() const override { return true; }
    void skipped(Section section, long long line, const std::string& text) override;
    void marker_text(Section section, const std::string& text) override {
        lines(section).marker_text = text;
    }
    void header_text(Section section, const std::string& text) override {
        lines(section).header_text = text;
    }
    void preamble_line(long long line, const std::string& text) override {
        preamble.push_back(Line{line, text});
    }
};

}  // namespace reader
