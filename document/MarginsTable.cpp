/*
 * Builds every view of the margins from InputMargin rows. SideValue and Relative give each side's
 * value and signed fraction. SideCells and MarginCells turn these into the ten cells of
 * MarginHeader, MarginTip into a tool tip, and EndOf with Decade into the chart's bars. ByNearness
 * fixes the row order that the table and the chart share. The fixed Russian texts sit in one
 * TableTexts instance, and the block's results and fault messages are worded here too.
 */
#include "document/MarginsTable.h"

#include <algorithm>
#include <cmath>

#include "model/HazardSteps.h"
#include "model/ParamTable.h"
#include "model/Plausibility.h"
#include "text/Cp1251.h"
#include "text/NumberTexts.h"

namespace gb {

namespace {

// The table's own texts, in one place.
struct TableTexts {
    const char* input = "параметр";
    const char* component = "комп.";
    const char* value = "значение";
    const char* below = "ниже";
    const char* above = "выше";
    const char* percent = "%";
    const char* category = "категория";
    const char* elasticity = "эласт.";
    const char* domainEdge = "граница области";
    const char* fault = "сбой расчёта";
    const char* none = "не меняется";
    const char* outside = "вне области";
    const char* nothing = "—";
    const char* componentPrefix = "комп. ";
};
constexpr TableTexts Texts;

// The fraction is shown in per cent: 0.125 gives PercentText(12.5). No value gives an empty cell.
std::string Percent(const std::optional<double>& r) {
    if (!r) return "";
    return PercentText(*r * 100);
}

// Returns the side's value, its distance in per cent and what lies there. None and Outside show a
// dash and an empty per cent. A domain edge with a bound shows BoundText for that bound, told
// which side it is on; otherwise it shows the last value searched.
std::array<std::string, 3> SideCells(const MarginEdge& e, double value, bool lower) {
    const std::optional<double> at = SideValue(e);
    const std::string pct = at ? Percent(Relative(*at, value)) : "";
    switch (e.kind) {
        case MarginEdge::Kind::Boundary:
            return {SixSignificant(e.change), pct, IntToStr(e.category)};
        case MarginEdge::Kind::Limit:
            return {SixSignificant(e.limit), pct, Texts.fault};
        case MarginEdge::Kind::Domain:
            return {e.bound ? BoundText(*e.bound, lower) : SixSignificant(e.limit), pct,
                    Texts.domainEdge};
        case MarginEdge::Kind::None:
            return {Texts.nothing, "", Texts.none};
        case MarginEdge::Kind::Outside:
            break;
    }
    return {Texts.nothing, "", Texts.outside};
}

std::string ElasticityText(const std::optional<double>& e) {
    if (!e) return Texts.nothing;
    return ThreeSignificant(*e);
}

}  // namespace

// Only a change, a fault or a domain edge names a value; for the last two it is e.limit.
std::optional<double> SideValue(const MarginEdge& e) {
    switch (e.kind) {
        case MarginEdge::Kind::Boundary:
            return e.change;
        case MarginEdge::Kind::Limit:
        case MarginEdge::Kind::Domain:
            return e.limit;
        case MarginEdge::Kind::None:
        case MarginEdge::Kind::Outside:
            break;
    }
    return std::nullopt;
}

// The pointers point into margins and hold only while that vector lives unresized. Rows with a
// change come before those without, then by ascending Nearness; stable_sort keeps the input's
// order among equals.
std::vector<const InputMargin*> ByNearness(const std::vector<InputMargin>& margins) {
    std::vector<const InputMargin*> rows;
    for (const auto& m : margins) rows.push_back(&m);
    std::stable_sort(rows.begin(), rows.end(), [](const InputMargin* a, const InputMargin* b) {
        if (HasChange(*a) != HasChange(*b)) return HasChange(*a);
        return Nearness(*a) < Nearness(*b);
    });
    return rows;
}

std::string ShortCaption(InputRef in) {
    return ParamInfo(in).shortCaptionUtf8;
}

std::string ShortCaptionOf(InputRef in) {
    std::string caption = ShortCaption(in);
    // An input that is not general gets ", комп. N", N being its slot.
    if (!in.general()) caption += ", " + std::string(Texts.componentPrefix) + IntToStr(in.slot);
    return caption;
}

const MarginRow& MarginHeader() {
    // Built once. Its order is the column numbering that SortMargins, MarginColumnRight and
    // MarginCells all rely on.
    static const MarginRow header = {Texts.input,    Texts.component, Texts.value, Texts.below,
                                     Texts.percent,  Texts.category,  Texts.above, Texts.percent,
                                     Texts.category, Texts.elasticity};
    return header;
}

bool MarginColumnRight(int column) {
    // column must lie in 0..MarginColumns-1, as nothing checks it. The caption and the two
    // category columns are left-aligned.
    constexpr bool right[MarginColumns] = {false, true, true, true,  true,
                                           false, true, true, false, true};
    return right[column];
}

MarginRow MarginCells(const InputMargin& m) {
    const auto below = SideCells(m.below, m.value, true);
    const auto above = SideCells(m.above, m.value, false);
    return {ShortCaption(m.input),
            m.input.general() ? "" : IntToStr(m.input.slot),
            SixSignificant(m.value),
            below[0],
            below[1],
            below[2],
            above[0],
            above[1],
            above[2],
            ElasticityText(m.elasticity)};
}

std::size_t TextColumns(const std::string& s) {
    return Utf8Length(s);
}

std::string PadColumns(const std::string& s, std::size_t width, bool right) {
    const std::size_t w = TextColumns(s);
    // A text at or beyond width comes back unchanged, never cut.
    if (w >= width) return s;
    const std::string fill(width - w, ' ');
    return right ? fill + s : s + fill;
}

namespace {

// The end of a bar on one side: its distance in per cent (none where nothing bounds that side
// within the search) and what lies there.
struct End {
    std::optional<double> percent;
    EndKind kind = EndKind::NoChange;
    int category = 0;
};

// None and Outside return NoChange with no percent. For the other kinds, the percent stays empty
// when Relative gives none, and the chart then draws that end clipped.
End EndOf(const MarginEdge& e, double value) {
    End end;
    switch (e.kind) {
        case MarginEdge::Kind::Boundary:
            end.kind = EndKind::Category;
            end.category = e.category;
            break;
        case MarginEdge::Kind::Limit:
            end.kind = EndKind::Fault;
            break;
        case MarginEdge::Kind::Domain:
            end.kind = EndKind::DomainEdge;
            break;
        case MarginEdge::Kind::None:
        case MarginEdge::Kind::Outside:
            return end;
    }
    if (const auto at = SideValue(e))
        if (const auto r = Relative(*at, value)) end.percent = *r * 100;
    return end;
}

// The smallest power of ten from 10 % to 10^5 % (the search's reach) that holds p.
double Decade(double p) {
    // Multiplies up from 10 to the first power of ten not below p, stopping at 1e5. So p 0 gives
    // 10, 35 gives 100, 100 gives 100 and 3e6 gives 1e5.
    double d = 10;
    while (d < p && d < 1e5) d *= 10;
    return d;
}

}  // namespace

MarginChart MakeMarginChart(const std::vector<InputMargin>& margins) {
    MarginChart chart;
    std::vector<const InputMargin*> rows = ByNearness(margins);
    // Only the first ChartInputs rows by nearness are charted.
    if (rows.size() > ChartInputs) rows.resize(ChartInputs);
    double widestLow = 0, widestHigh = 0;
    std::vector<std::pair<End, End>> ends;
    for (const InputMargin* m : rows) {
        ends.push_back({EndOf(m->below, m->value), EndOf(m->above, m->value)});
        // Each end widens its side's reach: a negative per cent the low side, zero or positive the
        // high side. Ends at -3 % and +250 % give spans of 10 and 1000.
        for (const End* e : {&ends.back().first, &ends.back().second})
            if (e->percent)
                (*e->percent < 0 ? widestLow : widestHigh) =
                    std::max(*e->percent < 0 ? widestLow : widestHigh, std::fabs(*e->percent));
    }
    chart.spanLow = Decade(widestLow);
    chart.spanHigh = Decade(widestHigh);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const InputMargin* m = rows[i];
        MarginBar bar;
        bar.input = m;
        bar.caption = ShortCaptionOf(m->input);
        const auto [lo, hi] = ends[i];
        // Ends are clamped into the axis. An end without a percent goes to the axis end on its own
        // side and is marked clipped; a clamped end beyond the span is not marked.
        bar.low =
            lo.percent ? std::clamp(*lo.percent, -chart.spanLow, chart.spanHigh) : -chart.spanLow;
        bar.high =
            hi.percent ? std::clamp(*hi.percent, -chart.spanLow, chart.spanHigh) : chart.spanHigh;
        bar.lowClipped = !lo.percent;
        bar.highClipped = !hi.percent;
        bar.lowKind = lo.kind;
        bar.highKind = hi.kind;
        bar.lowCategory = lo.category;
        bar.highCategory = hi.category;
        chart.bars.push_back(bar);
    }
    return chart;
}

std::string MarginsResultsText(int category, double relPotential, double reducedMass) {
    // Numbers use a decimal comma, as in "36,7063".
    return "категория " + IntToStr(category) + ", относительный энергетический потенциал " +
           SixSignificant(relPotential, ',') + ", приведённая масса " +
           SixSignificant(reducedMass, ',') + " кг";
}

std::string MarginsFaultText(const FloatFault& fault) {
    // Division by zero and overflow have their own words; any other kind reads as an invalid
    // operation.
    const char* what = fault.kind() == FaultKind::DivByZero  ? "деление на ноль"
                       : fault.kind() == FaultKind::Overflow ? "переполнение"
                                                             : "недопустимая операция";
    std::string text = std::string(MarginsTitle) + " не найти: расчёт блока прерван (" + what + ")";
    // A quantity index outside the table ends the text right after the fault's kind.
    if (fault.quantity() < 0 || fault.quantity() >= QuantityCount) return text + ".";
    const QuantityInfo& row = Quantities[fault.quantity()];
    text += " на величине «" + std::string(row.title) + "»";
    if (fault.component()) text += " компонента " + IntToStr(fault.component());
    text += " (шаг " + IntToStr(row.step) + ")";
    std::string fields;
    // row.inputs ends at its first None entry. For a row that is not per component, only inputs
    // whose share flag matches whether the fault has a component are named. Captions come from the
    // general or component parameter tables by name, and any other kind is skipped.
    for (const QuantityInput& in : row.inputs) {
        if (in.kind == QuantityInput::Kind::None) break;
        if (!row.perComponent && in.share != (fault.component() != 0)) continue;
        const char* caption = nullptr;
        if (in.kind == QuantityInput::Kind::General)
            caption = GeneralParams[GeneralParamIndex(in.name)].captionUtf8;
        else if (in.kind == QuantityInput::Kind::Component)
            caption = UzelParams[ComponentParamIndex(in.name)].captionUtf8;
        if (!caption) continue;
        fields += std::string(fields.empty() ? "" : ", ") + "«" + caption + "»";
    }
    if (!fields.empty()) text += "; она зависит от полей " + fields;
    return text + ".";
}

std::string MarginTip(const InputMargin& m) {
    std::string tip = ShortCaption(m.input);
    if (!m.input.general())
        tip += ", " + std::string(Texts.componentPrefix) + IntToStr(m.input.slot);
    tip += "\n" + std::string(Texts.value) + " " + ShortestText(m.value);
    // Below, then above, each on its own line: the exact value with its per cent in parentheses
    // when there is one, then what lies there.
    for (const auto& [e, name] :
         {std::pair{&m.below, Texts.below}, std::pair{&m.above, Texts.above}}) {
        tip += "\n" + std::string(name) + ": ";
        const std::optional<double> at = SideValue(*e);
        if (at) {
            tip += ShortestText(*at);
            if (const auto pct = Percent(Relative(*at, m.value)); !pct.empty())
                tip += " (" + pct + ")";
            tip += ", ";
        }
        switch (e->kind) {
            case MarginEdge::Kind::Boundary:
                tip += std::string(Texts.category) + " " + IntToStr(e->category);
                break;
            case MarginEdge::Kind::Limit:
                tip += Texts.fault;
                break;
            case MarginEdge::Kind::Domain:
                tip += Texts.domainEdge;
                break;
            case MarginEdge::Kind::None:
                tip += Texts.none;
                break;
            case MarginEdge::Kind::Outside:
                tip += Texts.outside;
                break;
        }
    }
    return tip;
}

}  // namespace gb
