// The library's entry points called by the Java side of the application.
#include <jni.h>

#include "AppDelegate.h"
#include "engine/Director.h"
#include "engine/JniHelper.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/TextureCache.h"
#include "platform/MusicHelper.h"

namespace {
engine::Application* application = nullptr;
}

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/)
{
    engine::JniHelper::setJavaVM(vm);
    return 0x00010004;
}

// Arrives on the Java thread, possibly while a frame is running. It only asks the main loop
// to end: the frame loop writes the records itself once it has stopped
// (AppDelegate::frameLoopEnded), so no save ever runs beside a frame that changes progress.
JNIEXPORT void JNICALL Java_com_velmora_jni_NativeUtils_giveExitGame(JNIEnv*, jclass, jboolean exit)
{
    if (!exit) {
        engine::log("not exit");
        return;
    }
    engine::Director::getInstance()->end();
}

JNIEXPORT void JNICALL Java_com_velmora_jni_NativeUtils_giveMusicOn(JNIEnv*, jclass, jboolean on)
{
    MusicHelper::shared()->setm_bPlayEffect(on);
    MusicHelper::shared()->setm_bPlayMusic(on);
}

// The renderer's surface entry: the first call starts the game on a surface of this size;
// later calls mean the surface was recreated and every texture must be uploaded again.
JNIEXPORT void JNICALL Java_com_velmora_engine_GameRenderer_nativeInit(JNIEnv*, jclass, jint width, jint height)
{
    engine::Director* director = engine::Director::getInstance();
    if (!application) {
        director->setFrameSize(static_cast<float>(width), static_cast<float>(height));
        application = createGameApplication();
        application->applicationDidFinishLaunching();
        return;
    }
    engine::TextureCache::getInstance()->reloadAllTextures();
    engine::NotificationCenter::getInstance()->postNotification("event_come_to_foreground");
}

} // extern "C"
