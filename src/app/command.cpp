#include "app/command.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <system_error>
#include <utility>

#include "model/errors.hpp"
#include "model/number.hpp"

namespace app {

Command::Command(const std::string& name, const std::string& summary, const std::string& files,
                 std::string refusal)
    : options(summary, name), refusal_(std::move(refusal)) {
    options.footer(files);
    // The version is the project's, set where it is built (CABLENET_VERSION), so that every
    // program of one build says the same.
    options.set_version_flag("--version", name + " " + CABLENET_VERSION,
                             "Print the program's name and version and exit");
    // Words the program does not take are refused below, in its own words rather than the
    // library's.
    options.allow_extras();
}

bool Command::parse(int argc, char** argv) {
    // The library would take "--newton=false" or "--forces=0" for the flag turned off: a
    // mistyped command line would then run something else than asked, silently.
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--") break;
        const std::size_t equals = word.find('=');
        if (!word.starts_with("--") || equals == std::string_view::npos) continue;
        const CLI::Option* option =
            options.get_option_no_throw(std::string(word.substr(0, equals)));
        if (option != nullptr && option->get_expected_max() == 0)
            throw model::UseError(options.get_name() + ": " + std::string(word.substr(0, equals)) +
                                  " takes no value, found \"" + std::string(word) +
                                  "\" (try --help)");
    }
    // The library reports a wrong option by exception; it becomes the program's own kind here
    // and ends the run in the failure path like any other.
    try {
        options.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(options.help().c_str(), stdout);
        return false;
    } catch (const CLI::CallForVersion& version) {
        std::printf("%s\n", version.what());
        return false;
    } catch (const CLI::ParseError& error) {
        throw model::UseError(options.get_name() + ": " + error.what() + " (try --help)");
    }
    // After "--" every word is an operand, however it looks.
    bool operands = false;
    for (const std::string& word : options.remaining()) {
        if (word == "--" && !operands) {
            operands = true;
            continue;
        }
        if (!operands && word.size() > 1 && word[0] == '-')
            throw model::UseError(options.get_name() + ": unknown option \"" + word +
                                  "\" (try --help)");
        throw model::UseError(refusal_ + ", found \"" + word + "\"");
    }
    return true;
}

namespace {

// A number as the help and the messages write it: 1, 0.5, 1e+300.
std::string shown(double x) { return model::general(x, 6); }

// The finite number a whole value spells, or NaN.
double number_of(const std::string& text) {
    double value = 0.0;
    const char* last = text.data() + text.size();
    const auto read = std::from_chars(text.data(), last, value);
    if (read.ec != std::errc() || read.ptr != last || !std::isfinite(value)) return NAN;
    return value;
}

template <class Test>
CLI::Validator real_check(const std::string& expected, Test test) {
    return CLI::Validator(
        [expected, test](const std::string& text) -> std::string {
            const double value = number_of(text);
            if (std::isfinite(value) && test(value)) return "";
            return "expected " + expected + ", found \"" + text + "\"";
        },
        "");
}

}  // namespace

CLI::Validator whole(long long low, long long high) {
    const std::string expected =
        "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
    return CLI::Validator(
        [expected, low, high](const std::string& text) -> std::string {
            long long value = 0;
            const char* last = text.data() + text.size();
            const auto read = std::from_chars(text.data(), last, value);
            if (read.ec == std::errc() && read.ptr == last && value >= low && value <= high)
                return "";
            return "expected " + expected + ", found \"" + text + "\"";
        },
        "");
}

CLI::Validator finite() {
    return real_check("a finite number", [](double) { return true; });
}

CLI::Validator at_least(double low) {
    return real_check("a number of " + shown(low) + " or more",
                      [low](double value) { return value >= low; });
}

CLI::Validator above(double low) {
    return real_check("a number above " + shown(low), [low](double value) { return value > low; });
}

CLI::Validator inside(double low, double high) {
    return real_check("a number between " + shown(low) + " and " + shown(high),
                      [low, high](double value) { return value > low && value < high; });
}

}  // namespace app
