#include "app/command.hpp"

#include <cstdio>
#include <utility>

#include "model/errors.hpp"

namespace app {

Command::Command(const std::string& name, const std::string& summary, const std::string& files,
                 std::string refusal)
    : options(summary, name), refusal_(std::move(refusal)) {
    options.footer(files);
    // Words the program does not take are refused below, in its own words rather than the
    // library's.
    options.allow_extras();
}

bool Command::parse(int argc, char** argv) {
    // The library reports a wrong option by exception; it becomes the program's own kind here
    // and ends the run in the failure path like any other.
    try {
        options.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(options.help().c_str(), stdout);
        return false;
    } catch (const CLI::ParseError& error) {
        throw model::UseError(options.get_name() + ": " + error.what() + " (try --help)");
    }
    for (const std::string& word : options.remaining()) {
        if (word.size() > 1 && word[0] == '-')
            throw model::UseError(options.get_name() + ": unknown option \"" + word +
                                  "\" (try --help)");
        throw model::UseError(refusal_ + ", found \"" + word + "\"");
    }
    return true;
}

}  // namespace app
