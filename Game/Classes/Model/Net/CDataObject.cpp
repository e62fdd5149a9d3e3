/*
 * Deletes an object through its virtual destructor once `Release` drops its last reference.
 */
#include "Model/Net/CDataObject.h"

namespace kro::Game::Model::Data {

void CDataObject::destroy() const {
    delete this;
}

}  // namespace kro::Game::Model::Data
