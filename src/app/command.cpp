#include "app/command.hpp"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>

#include "model/errors.hpp"
#include "model/number.hpp"

namespace app {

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

// The finite whole numbers from low to high.
CLI::Validator whole_check(long long low, long long high) {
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

CLI::Validator validator(const Check& check) {
    const double low = check.low;
    const double high = check.high;
    switch (check.kind) {
        case Check::Kind::whole:
            return whole_check(static_cast<long long>(low), static_cast<long long>(high));
        case Check::Kind::finite:
            return real_check("a finite number", [](double) { return true; });
        case Check::Kind::at_least:
            return real_check("a number of " + shown(low) + " or more",
                              [low](double value) { return value >= low; });
        case Check::Kind::above:
            return real_check("a number above " + shown(low),
                              [low](double value) { return value > low; });
        case Check::Kind::inside:
            return real_check("a number between " + shown(low) + " and " + shown(high),
                              [low, high](double value) { return value > low && value < high; });
        case Check::Kind::positive:
            return CLI::PositiveNumber;
        case Check::Kind::any:
            break;
    }
    return CLI::Validator();
}

// The library's own option for `option`, with its checks and the options it needs or excludes
// (listed before it, so already there).
void add(CLI::App& command, const Option& option) {
    CLI::Option* added = std::visit(
        [&](auto* value) {
            if constexpr (std::is_same_v<decltype(value), bool*>)
                return command.add_flag(option.name, *value, option.help);
            else
                return command.add_option(option.name, *value, option.help);
        },
        option.value);
    for (const std::string& name : option.needs) added->needs(command.get_option(name));
    for (const std::string& name : option.excludes) added->excludes(command.get_option(name));
    if (option.shows_default) added->capture_default_str();
    if (option.check.kind != Check::Kind::any) added->check(validator(option.check));
    if (option.required) added->required();
}

}  // namespace

bool parse(const Program& program, const std::vector<Option>& options, int argc, char** argv) {
    CLI::App command(program.summary, program.name);
    command.footer(program.files);
    // The version is the project's, set where it is built (CABLENET_VERSION), so that every
    // program of one build says the same.
    command.set_version_flag("--version", program.name + " " + CABLENET_VERSION,
                             "Print the program's name and version and exit");
    // Words the program does not take are refused below, in its own words rather than the
    // library's.
    command.allow_extras();
    for (const Option& option : options) add(command, option);
    // The library would take "--newton=false" or "--forces=0" for the flag turned off: a
    // mistyped command line would then run something else than asked, silently.
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--") break;
        const std::size_t equals = word.find('=');
        if (!word.starts_with("--") || equals == std::string_view::npos) continue;
        const CLI::Option* option =
            command.get_option_no_throw(std::string(word.substr(0, equals)));
        if (option != nullptr && option->get_expected_max() == 0)
            throw model::UseError(program.name + ": " + std::string(word.substr(0, equals)) +
                                  " takes no value, found \"" + std::string(word) +
                                  "\" (try --help)");
    }
    // The library reports a wrong option by exception; it becomes the program's own kind here
    // and ends the run in the failure path like any other.
    try {
        command.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(command.help().c_str(), stdout);
        return false;
    } catch (const CLI::CallForVersion& version) {
        std::printf("%s\n", version.what());
        return false;
    } catch (const CLI::ParseError& error) {
        throw model::UseError(program.name + ": " + error.what() + " (try --help)");
    }
    // After "--" every word is an operand, however it looks.
    bool operands = false;
    for (const std::string& word : command.remaining()) {
        if (word == "--" && !operands) {
            operands = true;
            continue;
        }
        if (!operands && word.size() > 1 && word[0] == '-')
            throw model::UseError(program.name + ": unknown option \"" + word + "\" (try --help)");
        throw model::UseError(program.refusal + ", found \"" + word + "\"");
    }
    return true;
}

// The bounds of a whole number are themselves whole, and far inside a double's exact range.
Check whole(long long low, long long high) {
    return {Check::Kind::whole, static_cast<double>(low), static_cast<double>(high)};
}

Check finite() { return {Check::Kind::finite}; }

Check at_least(double low) { return {Check::Kind::at_least, low}; }

Check above(double low) { return {Check::Kind::above, low}; }

Check inside(double low, double high) { return {Check::Kind::inside, low, high}; }

Check positive() { return {Check::Kind::positive}; }

}  // namespace app
