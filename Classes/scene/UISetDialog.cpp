/*
 * Builds the settings dialog from the same switch base as the pause dialog, with a title and one
 * back button that only clicks and fades the dialog out.
 */
#include "scene/UISetDialog.h"

#include "extension/advance/Popup.h"
#include "scene/DialogKit.h"

bool UISetDialog::init()
{
    if (!SoundSwitchesDialog::init()) return false;
    dialogkit::addPicture(this, "zi_shezhi.png", engine::Vec2(393.5f, 368), 0);
    m_pBackButton = dialogkit::addButton(this, "jf_an_fanhui.png", engine::Vec2(580, 365.5f), 0,
                                         menu_selector(UISetDialog::onBackPressed));
    // Given from right to left, 144 units apart, with the middle switch at x 405.
    addSwitches(engine::Vec2(549, 211), engine::Vec2(405, 211), engine::Vec2(261, 211));
    runPopIn(this);
    updateView();
    return true;
}

// The reverse of UIPause's choice for the same mode, so the two overrides cannot be merged.
const char* UISetDialog::controlModePicture(int mode) const
{
    // The picture names the mode a tap switches to.
    return mode == 0 ? "an_zt_zdsd.png" : "an_zt_zdmz.png";
}

void UISetDialog::onBackPressed(engine::Ref*)
{
    dialogkit::playClick();
    dialogkit::fadeOutAndRemove(this);
}

engine::Node* UISetDialog::backKeyButton() const
{
    return m_pBackButton;
}
