// Program entry: read the model, run it, and end every error in the one failure path.
#include "driver/failure.hpp"
#include "driver/input.hpp"
#include "driver/model.hpp"
#include "driver/run.hpp"

// Arguments are ignored: the model file is the whole configuration.
int main() {
    return driver::guarded([] {
        driver::Model model;
        driver::input(model);
        driver::run(model);
        return 0;
    });
}
