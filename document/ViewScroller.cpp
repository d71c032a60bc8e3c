#include "document/ViewScroller.h"

#include "platform/Format.h"

#include <algorithm>

namespace zelvin {

bool ViewScroller::Layout(int clientWidth, int clientHeight) {
    if (!layoutPending_)
        return false;
    clientWidth_ = clientWidth;
    clientHeight_ = clientHeight;
    hScrollMax_ = kTotal - clientWidth_;
    vScrollMax_ = kTotal - clientHeight_;
    visibleLeft_ = 0;
    visibleRight_ = clientWidth_;
    visibleBottom_ = 0;
    visibleTop_ = clientHeight_;
    hScrollPos_ = 0;
    vScrollPos_ = vScrollMax_;
    layoutPending_ = false;
    return true;
}

bool ViewScroller::Horizontal(int code, int thumb) {
    auto back = [&](int step) {
        visibleLeft_ = std::max(visibleLeft_ - step, 0);
        visibleRight_ = visibleLeft_ + clientWidth_;
        hScrollPos_ = std::max(hScrollPos_ - step, 0);
    };
    auto forward = [&](int step) {
        visibleRight_ = std::min(visibleRight_ + step, kTotal);
        visibleLeft_ = visibleRight_ - clientWidth_;
        hScrollPos_ = std::min(hScrollPos_ + step, hScrollMax_);
    };
    switch (code) {
    case LineUp:
        back(kLine);
        break;
    case LineDown:
        forward(kLine);
        break;
    case PageUp:
        back(kPage);
        break;
    case PageDown:
        forward(kPage);
        break;
    case ThumbPosition:
        visibleRight_ += thumb - hScrollPos_;
        visibleLeft_ = visibleRight_ - clientWidth_;
        hScrollPos_ = thumb;
        return true;
    case Top:
        visibleLeft_ = 0;
        visibleRight_ = clientWidth_;
        hScrollPos_ = 0;
        break;
    case Bottom:
        visibleRight_ = kTotal;
        visibleLeft_ = kTotal - clientWidth_;
        hScrollPos_ = hScrollMax_;
        break;
    default: // thumb tracking, end of scroll
        break;
    }
    return false;
}

bool ViewScroller::Vertical(int code, int thumb) {
    auto up = [&](int step) {
        visibleTop_ = std::min(visibleTop_ + step, kTotal);
        visibleBottom_ = visibleTop_ - clientHeight_;
        vScrollPos_ = std::max(vScrollPos_ - step, 0);
    };
    auto down = [&](int step) {
        visibleBottom_ = std::max(visibleBottom_ - step, 0);
        visibleTop_ = visibleBottom_ + clientHeight_;
        vScrollPos_ = std::min(vScrollPos_ + step, vScrollMax_);
    };
    switch (code) {
    case LineUp:
        up(kLine);
        break;
    case LineDown:
        down(kLine);
        break;
    case PageUp:
        up(kPage);
        break;
    case PageDown:
        down(kPage);
        break;
    case ThumbPosition:
        visibleTop_ += vScrollPos_ - thumb;
        visibleBottom_ = visibleTop_ - clientHeight_;
        vScrollPos_ = thumb;
        return true;
    case Top:
        visibleTop_ = kTotal;
        visibleBottom_ = kTotal - clientHeight_;
        vScrollPos_ = 0;
        break;
    case Bottom:
        visibleBottom_ = 0;
        visibleTop_ = clientHeight_;
        vScrollPos_ = vScrollMax_;
        break;
    default:
        break;
    }
    return false;
}

std::string ViewScroller::LowerLeftText() const {
    return Format("当前窗口左下角坐标：X=%d Y=%d", visibleLeft_ * 2, visibleBottom_ * 2);
}

std::string ViewScroller::CursorXText(int mouseX) const {
    return Format("X = %d", (visibleLeft_ + mouseX) * 2);
}

std::string ViewScroller::CursorYText(int mouseY) const {
    return Format("Y = %d", (visibleTop_ - mouseY) * 2);
}

} // namespace zelvin
