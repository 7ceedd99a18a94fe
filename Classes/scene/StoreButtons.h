// How the store and its dialogs wire their layout buttons: the UI editor's press zoom and
// one handler when a press is released on the button.
#pragma once

#include <functional>

namespace engine {
class Node;
class UIWidget;
} // namespace engine

namespace StoreButtons {

// Widgets that are not buttons (or missing ones) are left alone.
void onRelease(engine::UIWidget* widget, std::function<void()> handler);
// The click every menu button makes.
void playClick();
// A close button: the click, then the dialog removes itself.
void closesDialog(engine::UIWidget* button, engine::Node* dialog);

} // namespace StoreButtons
