// Program entry: read the model, run it, and end every error in the one failure path.
#include "app/failure.hpp"
#include "app/run.hpp"
#include "model/model.hpp"
#include "reader/input.hpp"
#include "reader/references.hpp"

// Arguments are ignored: the model file is the whole configuration.
int main() {
    return app::guarded([] {
        model::Model model;
        // An element naming a node or material that does not exist stops the run at its line.
        reader::References references(model, "input.txt");
        reader::input(model, references);
        references.require();
        app::run(model);
        return 0;
    });
}
