/*
 * Answers the game's requests to its host by desktop means: a message becomes a fading box in the
 * running scene, an exit request becomes a modal question, and a sound request copies the launch
 * setting into MusicHelper. The exit path takes its answer from an active replay or else from
 * askToLeave, and a yes ends the director and then saves progress. Nothing is kept here between
 * calls: the replay, recorder, director and settings are shared objects looked up each time.
 */
#include "services/DesktopServices.h"

#include <SDL.h>

#include "AppDelegate.h"
#include "launcher/ReplayPlayer.h"
#include "launcher/ReplayRecorder.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/LaunchSettings.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/MusicHelper.h"

namespace {

constexpr int kToastDepth = 100000;  // over everything the game shows

} // namespace

float DesktopServices::toastSeconds(int duration)
{
    // Zero and negative values give 2 s and 1 gives 3.5 s; from 2 upwards the number is the
    // seconds itself, so 2 stays for less time than 1.
    if (duration <= 0) return 2.0f;
    if (duration == 1) return 3.5f;
    return static_cast<float>(duration);
}

void DesktopServices::toast(const std::string& text, int duration)
{
    engine::log("toast: %s", text.c_str());
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    engine::LabelTTF* label = engine::LabelTTF::create(text, "Arial", 20);
    if (!label) return;
    engine::Size textSize = label->getContentSize();
    engine::LayerColor* box =
        engine::LayerColor::create(engine::Color4B(24, 30, 38, 225), textSize.width + 40, textSize.height + 20);
    // With the anchor in force at the middle, (400, 128) is the centre of the box however long the
    // text is.
    box->ignoreAnchorPointForPosition(false);
    box->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    box->setPosition(400, 128);
    label->setPosition(box->getContentSize().width / 2, box->getContentSize().height / 2);
    label->setColor(engine::Color3B(255, 236, 200));
    box->addChild(label);
    // The label fades with its box.
    box->setCascadeOpacityEnabled(true);
    box->setOpacity(0);
    // For duration 0 the box lives 0.2 + 2 + 0.3 = 2.5 seconds. RemoveSelf comes last because it
    // takes the box, and the label with it, out of the scene.
    box->runAction(engine::Sequence::create({engine::FadeTo::create(0.2f, 225), engine::DelayTime::create(toastSeconds(duration)),
                                             engine::FadeOut::create(0.3f), engine::RemoveSelf::create()}));
    scene->addChild(box, kToastDepth);
}

void DesktopServices::confirmExit()
{
    // A replay answers as the player did then; a recording keeps the answer.
    bool leave = false;
    if (launcher::ReplayPlayer* replay = launcher::ReplayPlayer::active()) {
        leave = replay->nextExitAnswer();
    } else {
        leave = askToLeave();
        if (launcher::ReplayRecorder* recorder = launcher::ReplayRecorder::active()) recorder->exitAnswered(leave);
    }
    if (!leave) {
        engine::log("not exit");
        return;
    }
    // As the phone's exit answer does: no new frame, and the records written at once.
    engine::Director::getInstance()->end();
    AppDelegate::saveProgress();
}

bool DesktopServices::askToLeave()
{
    if (engine::launchSettings().headless) {
        engine::log("exit confirmed (no window to ask in)");
        return true;
    }
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Keep playing"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Leave"},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = SDL_GL_GetCurrentWindow();
    box.title = "Ashgrove Siege";
    box.message = "Leave the game? Your progress is saved.";
    box.numbuttons = 2;
    box.buttons = buttons;
    // Receives the id of the pressed button, 0 or 1 as listed above; any value but 1 keeps the
    // game running.
    int chosen = 0;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) {
        engine::logAt(engine::LogLevel::Warning, "cannot show the exit dialog (%s); leaving", SDL_GetError());
        // A dialog that cannot be opened counts as a yes, so the exit request still goes through.
        chosen = 1;
    }
    return chosen == 1;
}

void DesktopServices::showMoreGames()
{
    toast("More games from our studio are on their way. Thanks for playing!", 1);
}

void DesktopServices::requestMusic()
{
    bool on = !engine::launchSettings().muted;
    MusicHelper::shared()->setm_bPlayEffect(on);
    MusicHelper::shared()->setm_bPlayMusic(on);
}

void DesktopServices::vibrate(int milliseconds)
{
    engine::log("vibrate %d ms", milliseconds);
}
