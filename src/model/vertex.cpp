/*
 * Starts from the coordinates as read and adds displacements that Model::displacement takes from
 * variables or prescribed, by dof number.
 */
#include "model/vertex.hpp"

namespace model {

Fixed<double, 3> vertex(const Model& model, int node) {
    Fixed<double, 3> position;
    position(1) = model.coord_x(node);
    position(2) = model.coord_y(node);
    position(3) = model.coord_z(node);
    for (int k = 1; k <= 3; ++k) position(k) = position(k) + model.displacement(node, k);
    return position;
}

}  // namespace model
