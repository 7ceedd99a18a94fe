// Everything of artkit in one include: palette, canvas, shapes, effects, widgets, icons, text.
#pragma once
#include "artkit/Canvas.h"
#include "artkit/Effects.h"
#include "artkit/Icons.h"
#include "artkit/Palette.h"
#include "artkit/Shapes.h"
#include "artkit/Text.h"
#include "artkit/Widgets.h"
