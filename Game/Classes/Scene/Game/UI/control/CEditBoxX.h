#pragma once

#include "Engine/Nodes/NineSliceSprite.h"
#include "Scene/Game/UI/control/KeyboardNotificationLayer.h"

/// The text box of the dialogs: black text, half as high as the box, on a stretched background.
class CEditBoxX : public KeyboardNotificationLayer {
public:
    enum class InputFlag { Password, Plain };

    static engine::Ref<CEditBoxX> create(engine::Size size, engine::NineSliceSprite* background);
    /// A box that has taken the place of a layout's placeholder.
    static engine::Ref<CEditBoxX> inPlaceOf(Node& placeholder, engine::NineSliceSprite* background);
    CEditBoxX(engine::Size size, engine::NineSliceSprite* background);

    /// To be tapped inside a dialog, the box needs a priority below the dialog's.
    void setDefaultTouchPriority(int priority) { setTouchPriority(priority); }
    void setInputFlag(InputFlag flag);
};
