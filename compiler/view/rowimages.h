#pragma once

#include <QIcon>

namespace compiler::view {

// The two images of the required-file list: a file still to be located, and a located one.
QIcon NotLocatedImage();
QIcon LocatedImage();

} // namespace compiler::view
