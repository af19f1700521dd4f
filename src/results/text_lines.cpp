/*
 * Turns an open file into checked lines and takes single values out of them. The cursor copies
 * characters from a block into one line buffer that is reused, and what it hands out are views of
 * that buffer. A line, its words and a summary value therefore last only until the next line is
 * read. Lines are counted as they begin, so a refusal raised while reading or parsing names the
 * line at fault.
 */
#include "results/text_lines.hpp"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>

#include "model/errors.hpp"

namespace results {

std::string quoted(std::string_view line) {
    std::string text = "\"";
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Reached only by a line of 41 characters or more, so one of exactly 40 is quoted without
        // dots.
        if (i == 40) {
            text += "...";
            break;
        }
        const unsigned char c = static_cast<unsigned char>(line[i]);
        text += (c < 0x20 || c >= 0x7f) ? '?' : static_cast<char>(c);
    }
    return text + "\"";
}

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> result;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        result.push_back(line.substr(start, i - start));
    }
    return result;
}

// The value may change even when the answer is false: "12x" stores 12, then fails because the
// parse stopped before the end. A leading blank or plus sign is refused too.
bool whole_integer(std::string_view word, int& value) {
    const char* last = word.data() + word.size();
    const auto result = std::from_chars(word.data(), last, value);
    return !word.empty() && result.ec == std::errc() && result.ptr == last;
}

bool is_rule(std::string_view line, std::size_t length) {
    return line.size() == length && line.find_first_not_of('-') == std::string_view::npos;
}

// The file is borrowed: nothing here closes it, and it must stay open while lines are read.
Lines::Lines(std::FILE* file, const std::string& name, std::size_t longest, std::string kind,
             long long last, std::string beyond)
    : file_(file),
      name_(name),
      longest_(longest),
      kind_(std::move(kind)),
      last_(last),
      beyond_(std::move(beyond)),
      block_(new char[kBlock]) {}

// No line is read beyond the last one the file may hold, and no more of a line is held than one
// character past the longest, so that a file that is no such file at all (an endless line of
// zeros, say) is refused at its first wrong line.
bool Lines::next(std::string_view& line) {
    line_.clear();
    bool begun = false;
    for (;;) {
        // A line that crosses a block border goes on here with the next block. At the end of the
        // file a last line without a line feed still counts, since it has begun.
        if (pos_ == end_ && !refill()) break;
        if (!begun) {
            // Tested only once a further character is known to exist, so a file ending right after
            // its last permitted line ends normally.
            if (number_ == last_)
                throw model::DataError(name_ + ":" + std::to_string(number_ + 1) + ": " + beyond_);
            begun = true;
            ++number_;
        }
        const char* const start = block_.get() + pos_;
        const void* const feed = std::memchr(start, '\n', end_ - pos_);
        const std::size_t length =
            feed == nullptr ? end_ - pos_
                            : static_cast<std::size_t>(static_cast<const char*>(feed) - start);
        // One more character than the longest line, for its carriage return.
        if (line_.size() + length > longest_ + 1) {
            // The buffer holds at most longest_ + 1 characters, so this subtraction cannot wrap.
            line_.append(start, longest_ + 1 - line_.size());
            too_long();
        }
        line_.append(start, length);
        pos_ += length;
        if (feed != nullptr) {
            ++pos_;
            break;
        }
    }
    if (!begun) return false;
    if (!line_.empty() && line_.back() == '\r') line_.pop_back();
    // With longest_ at 10, eleven characters can get this far: ten and a carriage return pass,
    // eleven others are refused.
    if (line_.size() > longest_) too_long();
    line = line_;
    return true;
}

std::string_view Lines::need(const std::string& what) {
    std::string_view line;
    if (!next(line)) throw model::EndError(where() + "the file ends before " + what);
    return line;
}

std::string Lines::where() const {
    return name_ + ":" + std::to_string(number_ > 0 ? number_ : 1) + ": ";
}

bool Lines::refill() {
    pos_ = 0;
    end_ = std::fread(block_.get(), 1, kBlock, file_);
    // Characters that arrived before a read error are handed on first; only an empty read is
    // checked.
    if (end_ == 0 && std::ferror(file_))
        throw model::NameError(name_ + ": cannot be read (" + std::strerror(errno) + ")");
    return end_ > 0;
}

void Lines::too_long() const {
    throw model::DataError(where() + "the line is longer than any line of " + kind_ + " (" +
                           std::to_string(longest_) + " characters), found " + quoted(line_));
}

// The value of a summary line "| label ... | value |".
std::string_view summary_value(Lines& lines, std::string_view label, const char* what) {
    const std::string_view line = lines.need(std::string("the ") + what + " of the summary");
    // The search starts at 1 to pass over the opening bar.
    const std::size_t bar = line.find('|', 1);
    if (!line.starts_with(label) || bar == std::string_view::npos || line.size() < bar + 2 ||
        !line.ends_with(" |"))
        throw model::DataError(lines.where() + "expected the summary line \"" + std::string(label) +
                               " ... |\", found " + quoted(line));
    // For "| Cost | 12 |" bar is 7 and the size 13, which leaves the four characters " 12 ". The
    // size test above keeps this length from wrapping when the only other bar is the closing one.
    const std::vector<std::string_view> value = words(line.substr(bar + 1, line.size() - bar - 2));
    if (value.size() != 1)
        throw model::DataError(lines.where() + "expected one value (the " + what + "), found " +
                               quoted(line));
    return value[0];
}

}  // namespace results
