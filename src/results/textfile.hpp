// A text file of the Windows platform written through one large buffer, that appears under its
// name only when it is complete: it is written under a temporary name in the same folder and
// renamed into place by close. A run that fails half way therefore never leaves a half-written
// file that looks like a result, and an earlier file of that name stays as it was.
//
// Files that belong together (the report and the drawing script of one run) are closed together:
// both are written completely first, then moved into place one right after the other, and when
// one of them cannot take its place the other is put back, so that the folder holds the files of
// one run, never a mix of two.
//
// While a file is open, SIGINT and SIGTERM remove the temporary files before the program ends by
// that signal, and SIGXFSZ is ignored, so that a file size limit is an ordinary write error.
// Files are written from one thread, the one that takes those signals: every other thread of the
// program keeps them blocked (nlp/signals.hpp).
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/fingerprint.hpp"
#include "model/number.hpp"

namespace results {

class TextFile;

// Finishes every file, then moves them into place in the order given: either all of them take
// their place or (as far as the file system allows) none does. Throws model::UseError naming the
// file that failed; the temporary files are gone when the files are destroyed.
void close(std::initializer_list<TextFile*> files);
// The same for files whose number is known only as the program runs.
void close(const std::vector<TextFile*>& files);

class TextFile {
  public:
    // Creates the temporary file for name (in the working directory), after removing the
    // temporary files of name that runs ended by force left behind. Throws model::UseError,
    // naming the file and the system's reason, when it cannot be created.
    explicit TextFile(const char* name);
    // A file that is never written, only fingerprinted: what a writer would write, to be
    // compared with a file that should hold it.
    struct Unwritten {};
    explicit TextFile(Unwritten);
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;
    // Without a successful close the temporary file is removed.
    ~TextFile();

    void text(std::string_view words);
    // One character; with text, all that files of other line ends (a bare '\n') need.
    void character(char c) {
        *room(1) = c;
        ++used_;
    }
    // The character count times; nothing when count <= 0.
    void fill(char character, int count);
    void real(double x) { commit(model::real(x, room(model::real_room))); }
    void coordinate(double x) { commit(model::coordinate(x, room(model::real_room))); }
    void exact(double x) { commit(model::exact(x, room(model::exact_room))); }
    // x must be finite (model::shortest).
    void shortest(double x) { commit(model::shortest(x, room(model::shortest_room))); }
    void integer(int value, int width) {
        commit(model::integer(value, width, room(model::integer_room(width))));
    }
    // Carriage return and line feed.
    void end() { text("\r\n"); }
    // A whole line: the words, then the line end.
    void line(std::string_view words) {
        text(words);
        end();
    }
    // A line of a file's record, "KEY = VALUE", as status.txt, envelope.txt and pressures.txt
    // write what they are of.
    void keyed_line(std::string_view key, std::string_view value) {
        text(key);
        text(" = ");
        line(value);
    }

    // The fingerprint of every character given so far, taken as they are written (the file is
    // never read for it): that of the whole file once it is complete. Writing may go on.
    model::Fingerprint fingerprint();

    // Writes what is buffered, closes and renames the file into place. Throws model::UseError
    // when any of it fails; the temporary file is then gone.
    void close() { results::close({this}); }

  private:
    friend void close(const std::vector<TextFile*>& files);
    // The same for files whose number is known only as the program runs.
    void close(const std::vector<TextFile*>& files);

    static constexpr int capacity = 1 << 18;

    // How the file took its place, and so how it is put back.
    enum class Place { none, new_name, exchanged, replaced };

    // Space for at least n more characters (n <= capacity) at the returned position.
    char* room(int n) {
        if (capacity - used_ < n) [[unlikely]]
            flush();
        return buffer_.get() + used_;
    }
    void commit(char* end) { used_ = static_cast<int>(end - buffer_.get()); }
    void flush();
    // Writes what is buffered; 0, or the system's reason when it cannot.
    int drain();
    // Writes what is buffered and closes the temporary file, which then holds the whole file;
    // 0, or the system's reason when it cannot.
    int finish();
    // Moves the finished file into place; 0, or the system's reason when it cannot.
    int move();
    // Puts back what move did.
    void undo();
    // Removes the earlier file that move left under the temporary name.
    void settle();
    // Closes and removes the temporary file, if it is still this file's.
    void discard();
    // Discards the file and throws model::UseError.
    [[noreturn]] void fail(const char* what, int error);

    std::string name_;
    std::string temporary_;
    int descriptor_ = -1;
    int slot_ = -1;  // where the signal handler finds the temporary name; -1 when not there
    Place place_ = Place::none;
    std::unique_ptr<char[]> buffer_;
    int used_ = 0;
    model::Hasher hasher_;  // of the characters up to buffer_[hashed_]
    int hashed_ = 0;
    bool unwritten_ = false;
};

}  // namespace results
