// Program entry: read the model, run it, and end every error in the one failure path.
#include "app/failure.hpp"
#include "app/run.hpp"
#include "model/model.hpp"
#include "reader/input.hpp"

// Arguments are ignored: the model file is the whole configuration.
int main() {
    return app::guarded([] {
        model::Model model;
        reader::input(model);
        app::run(model);
        return 0;
    });
}
