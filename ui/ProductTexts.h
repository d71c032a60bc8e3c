#pragma once
#include <QString>

namespace zelvin {

// The texts the about box and the splash window show. The program is released under the GNU
// General Public License, version 3 or later (LICENSE); the rights line says so.
inline QString ProductTitle() {
    return QStringLiteral("Zelvin 建筑围护结构热工设计");
}
inline QString ProductVersionLine() {
    return QStringLiteral("Zelvin 1.0 版");
}
inline QString RightsNotice() {
    return QStringLiteral("版权所有 (C) 2026 Zelvin 开发者\n依照 GNU 通用公共许可证第 3 版或更新版本发布。");
}
// The about box's licence paragraph: the terms, the missing warranty and where the text is.
inline QString LicenceNotice() {
    return QStringLiteral("本程序是自由软件：您可以依照自由软件基金会发布的 GNU 通用公共许可证"
                          "（第 3 版或您选择的任何更新版本）再发布和修改它。\n"
                          "发布本程序是希望它有用，但不提供任何担保，亦无适销性或适用于特定用途的默示担保。"
                          "许可证全文见随程序附带的 LICENSE 文件，"
                          "或 https://www.gnu.org/licenses/gpl-3.0.html。");
}

} // namespace zelvin
