#include "document/sheet/CalculationSheet.h"

#include <cmath>

namespace zelvin {

SheetSection& CalculationSheet::AddSection(std::string id, std::string heading) {
    sections.push_back(SheetSection{std::move(id), std::move(heading), {}, false});
    return sections.back();
}

const SheetSection* CalculationSheet::Section(std::string_view id) const {
    for (const SheetSection& s : sections)
        if (s.id == id)
            return &s;
    return nullptr;
}

double CalculationSheet::Value(std::string_view name) const {
    const auto it = values.find(name);
    return it == values.end() ? std::nan("") : it->second;
}

std::string CalculationSheet::PlainText() const {
    std::string out = title + "\n";
    for (const SheetSection& s : sections) {
        out += s.title + "\n";
        for (const SheetBlock& b : s.blocks) {
            if (const auto* p = std::get_if<SheetParagraph>(&b)) {
                for (const SheetRun& r : p->runs)
                    out += r.text;
                out += "\n";
            } else if (const auto* t = std::get_if<SheetTable>(&b)) {
                if (!t->caption.empty())
                    out += t->caption + "\n";
                auto line = [&out](const std::vector<std::string>& cells) {
                    for (std::size_t i = 0; i < cells.size(); ++i)
                        out += (i ? "\t" : "") + cells[i];
                    out += "\n";
                };
                line(t->header);
                for (const auto& row : t->rows)
                    line(row);
            } else if (const auto* f = std::get_if<SheetFigure>(&b)) {
                out += "[" + f->id + "] " + f->caption + "\n";
            }
        }
    }
    return out;
}

} // namespace zelvin
