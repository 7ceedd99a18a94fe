// Text alignment inside a label's box, shared by the system-font label and layout labels.
#pragma once

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

} // namespace engine
