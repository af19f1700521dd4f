// The title of a found form's file: the drawn model's own behind the words that say how the form
// was found, those words once however often the form is found again.
#include <gtest/gtest.h>

#include <string>

#include "app/form.hpp"

namespace {

struct Titled {
    const char* drawn;
    const char* formed;
};

const Titled kTitles[] = {
    {"", "Form-found by cablenet-form"},
    {"Four-point sail", "Form-found by cablenet-form: Four-point sail"},
    {"Form-found by cablenet-form: Four-point sail",
     "Form-found by cablenet-form: Four-point sail"},
    {"Form-found by cablenet-form", "Form-found by cablenet-form"},
    // Only the words as the program writes them are its own.
    {"Form-found by cablenet-formwork",
     "Form-found by cablenet-form: Form-found by cablenet-formwork"},
    {"form-found by cablenet-form: sail",
     "Form-found by cablenet-form: form-found by cablenet-form: sail"},
};

TEST(FormedTitle, SaysHowTheFormWasFoundOnce) {
    for (const Titled& titled : kTitles) {
        EXPECT_EQ(app::formed_title(titled.drawn), titled.formed) << titled.drawn;
        EXPECT_EQ(app::formed_title(app::formed_title(titled.drawn)), titled.formed)
            << titled.drawn;
    }
}

}  // namespace
