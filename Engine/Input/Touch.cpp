/*
 * Converts view positions through the director on each call, and takes a dying delegate out of the
 * touch dispatcher.
 */
#include "Engine/Input/Touch.h"

#include "Engine/Application/Director.h"

namespace engine {

Point Touch::getLocation() const {
    return Director::shared().convertToGL(locationInView);
}

Point Touch::getPreviousLocation() const {
    return Director::shared().convertToGL(previousLocationInView);
}

TouchDelegate::~TouchDelegate() {
    Director::shared().touchDispatcher().forget(this);
}

}  // namespace engine
