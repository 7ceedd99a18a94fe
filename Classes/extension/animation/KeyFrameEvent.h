// KeyFrameEventParameter and KeyFrameEventProtocol: what an animation node reports when a
// key frame (a frame with a flag above 0) comes on screen and when a clip's last pass ends.
#pragma once

#include <cstdint>

#include "extension/animation/MigAnimationFormat.h"

class MigSpriteNode;

// The four fields of a key-frame flag f: f & 15, (f >> 4) & 15, (f >> 8) & 15, f >> 12
// (with sign).
struct KeyFrameEventParameter {
    int32_t bits0to3 = 0;
    int32_t bits4to7 = 0;
    int32_t bits8to11 = 0;
    int32_t bitsFrom12 = 0;

    void decode(int32_t flag)
    {
        migformat::KeyFrameFields f = migformat::decodeFlag(flag);
        bits0to3 = f.bits0to3;
        bits4to7 = f.bits4to7;
        bits8to11 = f.bits8to11;
        bitsFrom12 = f.bitsFrom12;
    }
};

// Implemented by the actors; a node holds one handler and does not own it. Handlers run
// inside the node's update and may run another clip on the same node.
class KeyFrameEventProtocol {
public:
    virtual ~KeyFrameEventProtocol() = default;
    virtual void KeyFrameEvent(MigSpriteNode* node, const KeyFrameEventParameter& parameter) = 0;
    virtual void animationDone(MigSpriteNode* node) = 0;
};
