#pragma once

#include <QIcon>

namespace library::view {

// The two pictures of the area list: picture 1 for an active area, 2 for an inactive one.
class ImgLst {
public:
    ImgLst();
    const QIcon &picture(int number) const;

private:
    QIcon m_active;
    QIcon m_inactive;
};

} // namespace library::view
