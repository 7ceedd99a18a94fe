/*
 * Builds the pause dialog on top of SoundSwitchesDialog, adding a title, two buttons and the
 * positions of the switches. Both buttons fade the dialog out, but only continue resumes the
 * battle; leave hands the still paused battle over to a question dialog.
 */
#include "scene/UIPause.h"

#include "extension/advance/Popup.h"
#include "game/utils/Tools.h"
#include "scene/BattleDialogs.h"
#include "scene/DialogKit.h"

bool UIPause::init()
{
    if (!SoundSwitchesDialog::init()) return false;
    dialogkit::addPicture(this, "zi_yxzt.png", engine::Vec2(393.5f, 358), 0);
    m_pContinueButton = dialogkit::addButton(this, "an_zt_jxyx.png", engine::Vec2(597, 201), 0,
                                             menu_selector(UIPause::onContinuePressed));
    m_pLeaveButton = dialogkit::addButton(this, "an_zt_tczc.png", engine::Vec2(213, 201), 0,
                                          menu_selector(UIPause::onLeavePressed));
    // The three switches fill the gap between leave at x 213 and continue at x 597, so all five
    // stand 96 units apart on y 201.
    addSwitches(engine::Vec2(501, 201), engine::Vec2(405, 201), engine::Vec2(309, 201));
    runPopIn(this);
    updateView();
    return true;
}

const char* UIPause::controlModePicture(int mode) const
{
    // The picture names the mode in use.
    return mode == 0 ? "an_zt_zdmz.png" : "an_zt_zdsd.png";
}

void UIPause::onContinuePressed(engine::Ref*)
{
    dialogkit::playClick();
    Tools::resumeAllChildren(sceneRoot());
    dialogkit::fadeOutAndRemove(this);
}

// The question is added to the parent, at this dialog's own z order, because as a child of the
// dialog it would go away with it. It is opened before the fade, while the dialog surely still has
// a parent.
void UIPause::onLeavePressed(engine::Ref*)
{
    dialogkit::playClick();
    // The question goes where the pause dialog is (the HUD); the battle stays paused.
    if (getParent()) battledialogs::openLeaveBattleQuestion(getParent(), getZOrder());
    dialogkit::fadeOutAndRemove(this);
}

engine::Node* UIPause::backKeyButton() const
{
    return m_pContinueButton;
}
