// Native half of the JVM bridge test: probes the game state the Java side cannot see.
#include <jni.h>

#include <cstdio>
#include <string>

#include "AppDelegate.h"
#include "data/GameRecord.h"
#include "data/GameWorld.h"
#include "data/MoneyData.h"
#include "data/PlayerData.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "extension/io/RecordStore.h"
#include "platform/JniMethods.h"
#include "platform/MusicHelper.h"

extern "C" {

JNIEXPORT jboolean JNICALL Java_JvmBridgeTest_musicOn(JNIEnv*, jclass)
{
    return MusicHelper::shared()->getm_bPlayMusic();
}

JNIEXPORT jboolean JNICALL Java_JvmBridgeTest_effectsOn(JNIEnv*, jclass)
{
    return MusicHelper::shared()->getm_bPlayEffect();
}

JNIEXPORT jboolean JNICALL Java_JvmBridgeTest_endRequested(JNIEnv*, jclass)
{
    return engine::Director::getInstance()->isEndRequested();
}

// A player whose saves hold 100 coins, read this run, who has since earned more that is not
// saved yet.
JNIEXPORT void JNICALL Java_JvmBridgeTest_playWithUnsavedCoins(JNIEnv* env, jclass, jstring folder)
{
    const char* path = env->GetStringUTFChars(folder, nullptr);
    engine::FileUtils::getInstance()->setWritablePath(std::string(path) + "/");
    env->ReleaseStringUTFChars(folder, path);
    GameWorld::shared();
    MoneyData::shared()->setCoinsValue(100);
    GameRecord::writeRMS();
    GameRecord::readRMS();
    MoneyData::shared()->setCoinsValue(4321);
}

// The main record as it is on disk (empty when there is none).
JNIEXPORT jbyteArray JNICALL Java_JvmBridgeTest_mainRecordBytes(JNIEnv* env, jclass)
{
    std::string bytes;
    if (FILE* file = std::fopen(RecordStore::pathOfRecord(MAIN_RECORD_NAME).c_str(), "rb")) {
        char chunk[4096];
        for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) bytes.append(chunk, got);
        std::fclose(file);
    }
    jbyteArray array = env->NewByteArray(static_cast<jsize>(bytes.size()));
    env->SetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()), reinterpret_cast<const jbyte*>(bytes.data()));
    return array;
}

// What a platform's frame loop does once it has stopped.
JNIEXPORT void JNICALL Java_JvmBridgeTest_frameLoopStops(JNIEnv*, jclass)
{
    AppDelegate::frameLoopEnded();
}

// The coins the saves hold, read as a fresh start would.
JNIEXPORT jint JNICALL Java_JvmBridgeTest_savedCoins(JNIEnv*, jclass)
{
    GameWorld::purgeShared();
    MoneyData::purgeShared();
    PlayerData::purgeShared();
    GameWorld::shared();
    GameRecord::readRMS();
    return MoneyData::shared()->getCoinsNum();
}

JNIEXPORT void JNICALL Java_JvmBridgeTest_callEveryJavaMethod(JNIEnv* env, jclass, jstring text)
{
    const char* chars = env->GetStringUTFChars(text, nullptr);
    // Modified UTF-8 from the JVM; rebuild standard UTF-8 for the astral character.
    jsize length = env->GetStringLength(text);
    std::u16string utf16(static_cast<size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(&utf16[0]));
    env->ReleaseStringUTFChars(text, chars);
    std::string utf8;
    for (size_t i = 0; i < utf16.size(); ++i) {
        uint32_t c = utf16[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < utf16.size()) c = 0x10000 + ((c - 0xD800) << 10) + (utf16[++i] - 0xDC00);
        if (c < 0x80) utf8 += static_cast<char>(c);
        else if (c < 0x800) { utf8 += static_cast<char>(0xC0 | (c >> 6)); utf8 += static_cast<char>(0x80 | (c & 0x3F)); }
        else if (c < 0x10000) { utf8 += static_cast<char>(0xE0 | (c >> 12)); utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F)); utf8 += static_cast<char>(0x80 | (c & 0x3F)); }
        else { utf8 += static_cast<char>(0xF0 | (c >> 18)); utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F)); utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F)); utf8 += static_cast<char>(0x80 | (c & 0x3F)); }
    }
    JniMethods::toast(utf8.c_str(), 3);
    JniMethods::exitGame();
    JniMethods::showMoreGame();
    JniMethods::requestMusic();
    JniMethods::requestVibrator(40);
}

} // extern "C"
