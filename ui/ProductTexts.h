#pragma once
#include <QString>

namespace zelvin {

// The texts the about box and the splash window show.
inline QString ProductTitle() {
    return QStringLiteral("Zelvin 建筑围护结构热工设计");
}
inline QString ProductVersionLine() {
    return QStringLiteral("Zelvin 1.0 版");
}
inline QString RightsNotice() {
    return QStringLiteral("版权所有 (C) 2026 Zelvin 开发者\n保留所有权利。");
}

} // namespace zelvin
