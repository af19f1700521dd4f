// A model file or a report held in memory, read as the program reads its files.
#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>

#include "model/model.hpp"
#include "nlp/error.hpp"
#include "reader/input.hpp"
#include "reader/open.hpp"

namespace support {

// A file open for reading that holds text, an empty text being an empty file; closed when it
// goes.
class MemoryFile {
  public:
    explicit MemoryFile(std::string text) : text_(std::move(text)) {
        // An empty buffer is refused by fmemopen.
        file_.reset(text_.empty() ? std::fopen("/dev/null", "rb")
                                  : fmemopen(text_.data(), text_.size(), "rb"));
        if (!file_) throw std::runtime_error("cannot open a file in memory");
    }
    std::FILE* get() const { return file_.get(); }

  private:
    std::string text_;
    reader::File file_;
};

// Reads text as input.txt into model, telling observer of its lines.
inline void read_model(model::Model& model, const std::string& text, reader::Observer& observer) {
    const MemoryFile file(text);
    reader::input(model, file.get(), "input.txt", observer);
}

inline void read_model(model::Model& model, const std::string& text) {
    reader::Observer nobody;
    read_model(model, text, nobody);
}

// Reads text as input.txt; returns "" or "NAME : message" of the failure.
inline std::string read_failure(model::Model& model, const std::string& text,
                                reader::Observer& observer) {
    try {
        read_model(model, text, observer);
    } catch (const NLP::Error& error) {
        return std::string(error.name()) + " : " + error.what();
    }
    return "";
}

inline std::string read_failure(model::Model& model, const std::string& text) {
    reader::Observer nobody;
    return read_failure(model, text, nobody);
}

}  // namespace support
