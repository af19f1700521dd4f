// The JSON documents' writer: rapidjson's Writer streaming into a result file, which keeps the
// nesting and the commas right and escapes text; the numbers are given to it already written
// (results::shortest), as its own form of a double is not always the shortest. Included only by
// the sources of the export layer, the one library built with rapidjson's headers.
#pragma once

#include <rapidjson/writer.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>

#include "model/model.hpp"
#include "model/number.hpp"
#include "results/textfile.hpp"

namespace exporting {

// The text as JSON may hold it: UTF-8 kept, each stray byte U+FFFD.
std::string utf8_text(std::string_view text);

// The file as rapidjson's output stream.
struct FileStream {
    using Ch = char;
    results::TextFile& file;
    void Put(char c) { file.character(c); }
    void Flush() {}
};

class Json {
  public:
    explicit Json(results::TextFile& file) : stream_{file}, writer_(stream_) {}

    void key(const char* name) { writer_.Key(name); }
    void real(double x) {
        if (!std::isfinite(x)) {
            writer_.Null();
            return;
        }
        char figure[model::shortest_room];
        const char* end = model::shortest(x, figure);
        writer_.RawValue(figure, static_cast<std::size_t>(end - figure), rapidjson::kNumberType);
    }
    void integer(int value) { writer_.Int(value); }
    void boolean(bool value) { writer_.Bool(value); }
    void null() { writer_.Null(); }
    void text(std::string_view words) {
        const std::string valid = utf8_text(words);
        writer_.String(valid.data(), static_cast<rapidjson::SizeType>(valid.size()));
    }
    void begin_object() { writer_.StartObject(); }
    void end_object() { writer_.EndObject(); }
    void begin_array() { writer_.StartArray(); }
    void end_array() { writer_.EndArray(); }

    // The document is complete: a line feed ends the file.
    void finish() {
        if (!writer_.IsComplete()) throw std::logic_error("a JSON document left unfinished");
        stream_.file.character('\n');
    }

    // name: [x, y, z].
    void triple(const char* name, double x, double y, double z) {
        key(name);
        begin_array();
        real(x);
        real(y);
        real(z);
        end_array();
    }

  private:
    FileStream stream_;
    rapidjson::Writer<FileStream> writer_;
};

// "format", "version" and "title", with which every document begins.
void head(Json& json, const char* format, const model::Model& model);

// The members every element object begins with: element, node_1, node_2, material, type.
void element_members(Json& json, const model::Model& model, int e);

}  // namespace exporting
