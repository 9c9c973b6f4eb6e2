// The parameter registry: one row per input, in the canonical order of the model, the block
// file and the reports. Texts are written here in UTF-8; the captions are also held in
// Windows-1251, as the reports print them.
//
// A domain's bound is open where the calculation divides by the input or takes its logarithm
// there, or where the quantity cannot be zero in a real block; closed where zero simply means
// "none of it". A unit is the caption's where it has one, corrected where the caption's is not
// what the value is in (a heat capacity in kJ/(kg·K), a specific volume per kilogram), and one
// for every input whose caption names none. A fill is the substance value in the units the
// field states (кДж/кг, K, кг/м3, г/моль).
#include "model/ParamTable.h"

#include <cstring>

#include "model/Substances.h"
#include "text/Cp1251.h"

namespace gb {

namespace {

using B = TBlockParams;
using U = TUzelParams;
using C = SubstanceColumn;

// These three constants repeat the ones in ParamDomain.cpp. Each sits in an anonymous namespace,
// so each file has its own private copy and the names do not clash at link time.
constexpr DomainBound Positive{0, true};
// Used for amounts where zero is a meaningful value, such as LiqMass, ContactArea or ShutoffTime.
// A value of exactly 0 passes, and anything below it does not.
constexpr DomainBound NonNegative{0, false};
// Used when a side has no bound. In this registry the only upper bound is FlowCoef's
// DomainBound{1, false}; Adiabatic has a lower bound of 1, open, instead of zero.
constexpr std::optional<DomainBound> None = std::nullopt;
// A row with NoFill takes nothing from the substance table. The other rows name the
// SubstanceColumn their fill comes from, for example GasHeat and the component's Heat both use
// HeatCombustionLower.
constexpr std::optional<SubstanceColumn> NoFill = std::nullopt;

}  // namespace

// A general row is the parameter, then its member, its field's left edge and its page.
// clang-format off
const std::array<GeneralParamInfo, GeneralParamCount> GeneralParams = {{
    {{.name = "Pressure",
      .captionUtf8 = "Регламентированное абсолютное давление в блоке (МПа)",
      .unitUtf8 = "МПа", .shortCaptionUtf8 = "Давление в блоке, МПа", .symbol = "P",
      .defaultValue = 2.1,
      .domain = {Positive, None, "абсолютное давление положительно"},
      .fill = NoFill,
      .field = "MaskEdit2", .fieldTop = 8, .label = "StaticText3",
      .labelLeft = 16, .labelTop = 8, .labelWidth = 354, .filler = 22},
     &B::Pressure, 648, 0},
    {{.name = "GasVolume",
      .captionUtf8 = "Геометрические объёмы ПГФ в блоке (м3)",
      .unitUtf8 = "м3", .shortCaptionUtf8 = "Объём ПГФ в блоке, м3", .symbol = "V",
      .defaultValue = 50,
      .domain = {NonNegative, None, "объём не бывает отрицательным"},
      .fill = NoFill,
      .field = "MaskEdit3", .fieldTop = 48, .label = "StaticText4",
      .labelLeft = 16, .labelTop = 48, .labelWidth = 260, .filler = 36},
     &B::GasVolume, 648, 0},
    {{.name = "GasHeat",
      .captionUtf8 = "Удельная теплота сгорания ПГФ (кДж/кг)",
      .unitUtf8 = "кДж/кг", .shortCaptionUtf8 = "Теплота сгорания ПГФ, кДж/кг", .symbol = "q",
      .defaultValue = 20,
      .domain = {NonNegative, None, "теплота сгорания не бывает отрицательной"},
      .fill = C::HeatCombustionLower,
      .field = "MaskEdit5", .fieldTop = 88, .label = "StaticText7",
      .labelLeft = 16, .labelTop = 88, .labelWidth = 251, .filler = 36},
     &B::GasHeat, 648, 0},
    {{.name = "Adiabatic",
      .captionUtf8 = "Показатель адиабаты",
      .unitUtf8 = "", .shortCaptionUtf8 = "Показатель адиабаты", .symbol = "k",
      .defaultValue = 3,
      .domain = {DomainBound{1, true}, None, "показатель адиабаты газа больше 1; при 1 расчёт делит на ноль"},
      .fill = C::AdiabaticIndex,
      .field = "MaskEdit1", .fieldTop = 128, .label = "StaticText2",
      .labelLeft = 16, .labelTop = 128, .labelWidth = 133, .filler = 55},
     &B::Adiabatic, 648, 0},
    {{.name = "GasDensity",
      .captionUtf8 = "Плотность ПГФ при нормальных условиях в среднем по блоку (кг/м3)",
      .unitUtf8 = "кг/м3", .shortCaptionUtf8 = "Плотность ПГФ, кг/м3", .symbol = "ρ",
      .defaultValue = 1500,
      .domain = {Positive, None, "плотность положительна"},
      .fill = C::GasDensityNormal,
      .field = "MaskEdit7", .fieldTop = 168, .label = "StaticText6",
      .labelLeft = 16, .labelTop = 168, .labelWidth = 425, .filler = 10},
     &B::GasDensity, 648, 0},
    {{.name = "FlowCoef",
      .captionUtf8 = "Коэффициент гидродинамики потока  [0.4, 0.8]",
      .unitUtf8 = "", .shortCaptionUtf8 = "Коэф. гидродинамики потока", .symbol = "μ",
      .defaultValue = 0.6,
      .domain = {Positive, DomainBound{1, false}, "коэффициент расхода лежит в (0, 1]"},
      .fill = NoFill,
      .field = "MaskEdit6", .fieldTop = 208, .label = "StaticText8",
      .labelLeft = 16, .labelTop = 208, .labelWidth = 283, .filler = 30},
     &B::FlowCoef, 648, 0},
    {{.name = "Temperature",
      .captionUtf8 = "Абсолютная регламентированная температура (K)",
      .unitUtf8 = "К", .shortCaptionUtf8 = "Температура, K", .symbol = "T",
      .defaultValue = 310,
      .domain = {Positive, None, "абсолютная температура положительна"},
      .fill = NoFill,
      .field = "MaskEdit8", .fieldTop = 248, .label = "StaticText9",
      .labelLeft = 16, .labelTop = 248, .labelWidth = 305, .filler = 29},
     &B::Temperature, 648, 0},
    {{.name = "BoilTemp",
      .captionUtf8 = "Температура кипения горючей жидкости (K)",
      .unitUtf8 = "К", .shortCaptionUtf8 = "Температура кипения, K", .symbol = "Tк",
      .defaultValue = 350,
      .domain = {Positive, None, "абсолютная температура положительна"},
      .fill = C::BoilTemp,
      .field = "MaskEdit9", .fieldTop = 288, .label = "StaticText10",
      .labelLeft = 16, .labelTop = 288, .labelWidth = 268, .filler = 34},
     &B::BoilTemp, 648, 0},
    {{.name = "SurfConductivity",
      .captionUtf8 = "Коэффициент теплопроводности материала твёрдой поверхности",
      .unitUtf8 = "Вт/(м·К)", .shortCaptionUtf8 = "Теплопроводность поверхности", .symbol = "λ",
      .defaultValue = 1.25,
      .domain = {Positive, None, "теплопроводность положительна"},
      .fill = NoFill,
      .field = "MaskEdit10", .fieldTop = 328, .label = "StaticText11",
      .labelLeft = 16, .labelTop = 328, .labelWidth = 395, .filler = 16},
     &B::SurfConductivity, 648, 0},
    {{.name = "LiqHeatCapacity",
      .captionUtf8 = "Удельная теплоёмкость жидкой фазы (кДж/кг*с)",
      .unitUtf8 = "кДж/(кг·К)", .shortCaptionUtf8 = "Теплоёмкость ЖФ, кДж/(кг·К)", .symbol = "c",
      .defaultValue = 20,
      .domain = {Positive, None, "теплоёмкость положительна"},
      .fill = C::LiqHeatCapacity,
      .field = "MaskEdit11", .fieldTop = 8, .label = "StaticText12",
      .labelLeft = 8, .labelTop = 8, .labelWidth = 293, .filler = 30},
     &B::LiqHeatCapacity, 656, 1},
    {{.name = "LiqMass",
      .captionUtf8 = "Масса ЖФ, имеющейся непосредственно в блоке (кг)",
      .unitUtf8 = "кг", .shortCaptionUtf8 = "Масса ЖФ в блоке, кг", .symbol = "mж",
      .defaultValue = 200,
      .domain = {NonNegative, None, "масса не бывает отрицательной"},
      .fill = NoFill,
      .field = "MaskEdit23", .fieldTop = 32, .label = "StaticText24",
      .labelLeft = 8, .labelTop = 28, .labelWidth = 330, .filler = 26},
     &B::LiqMass, 656, 1},
    {{.name = "VaporHeat",
      .captionUtf8 = "Удельная теплота парообразования горючей жидкости (кДж/кг)",
      .unitUtf8 = "кДж/кг", .shortCaptionUtf8 = "Теплота парообразования, кДж/кг", .symbol = "r",
      .defaultValue = 8000,
      .domain = {Positive, None, "теплота парообразования положительна; расчёт делит на неё"},
      .fill = C::VapHeat,
      .field = "MaskEdit24", .fieldTop = 64, .label = "StaticText25",
      .labelLeft = 8, .labelTop = 64, .labelWidth = 384, .filler = 16},
     &B::VaporHeat, 656, 1},
    {{.name = "LiqOutflowPressure",
      .captionUtf8 = "Избыточное давление истечения ЖФ (МПа)",
      .unitUtf8 = "МПа", .shortCaptionUtf8 = "Давление истечения ЖФ, МПа", .symbol = "ΔP",
      .defaultValue = 2,
      .domain = {NonNegative, None, "избыточное давление истечения не бывает отрицательным"},
      .fill = NoFill,
      .field = "MaskEdit13", .fieldTop = 96, .label = "StaticText14",
      .labelLeft = 8, .labelTop = 96, .labelWidth = 266, .filler = 36},
     &B::LiqOutflowPressure, 656, 1},
    {{.name = "ContactTime",
      .captionUtf8 = "Время контакта жидкости с поверхностью пролива (c)",
      .unitUtf8 = "с", .shortCaptionUtf8 = "Время контакта, с", .symbol = "τ",
      .defaultValue = 0.6,
      .domain = {NonNegative, None, "время не бывает отрицательным"},
      .fill = NoFill,
      .field = "MaskEdit14", .fieldTop = 128, .label = "StaticText15",
      .labelLeft = 8, .labelTop = 128, .labelWidth = 329, .filler = 24},
     &B::ContactTime, 656, 1},
    {{.name = "SurfDensity",
      .captionUtf8 = "Плотность материала твёрдой поверхности (кг/м3)",
      .unitUtf8 = "кг/м3", .shortCaptionUtf8 = "Плотность поверхности, кг/м3", .symbol = "ρт",
      .defaultValue = 1800,
      .domain = {Positive, None, "плотность положительна"},
      .fill = NoFill,
      .field = "MaskEdit16", .fieldTop = 160, .label = "StaticText17",
      .labelLeft = 8, .labelTop = 160, .labelWidth = 306, .filler = 27},
     &B::SurfDensity, 656, 1},
    {{.name = "SurfHeatCapacity",
      .captionUtf8 = "Удельная теплоёмкость материала твёрдой поверхности (кДж/кг*с)",
      .unitUtf8 = "кДж/(кг·К)", .shortCaptionUtf8 = "Теплоёмкость поверхности", .symbol = "cт",
      .defaultValue = 20,
      .domain = {Positive, None, "теплоёмкость положительна"},
      .fill = NoFill,
      .field = "MaskEdit17", .fieldTop = 192, .label = "StaticText18",
      .labelLeft = 8, .labelTop = 192, .labelWidth = 408, .filler = 12},
     &B::SurfHeatCapacity, 656, 1},
    {{.name = "ContactArea",
      .captionUtf8 = "Площадь контакта жидкости с твёрдой поверхностью розлива (м2)",
      .unitUtf8 = "м2", .shortCaptionUtf8 = "Площадь контакта, м2", .symbol = "F",
      .defaultValue = 8,
      .domain = {NonNegative, None, "площадь не бывает отрицательной"},
      .fill = NoFill,
      .field = "MaskEdit18", .fieldTop = 224, .label = "StaticText19",
      .labelLeft = 8, .labelTop = 224, .labelWidth = 407, .filler = 13},
     &B::ContactArea, 656, 1},
    {{.name = "MirrorArea",
      .captionUtf8 = "Площадь поверхности зеркала жидкости (м2)",
      .unitUtf8 = "м2", .shortCaptionUtf8 = "Площадь зеркала ЖФ, м2", .symbol = "Fз",
      .defaultValue = 7,
      .domain = {Positive, None, "площадь зеркала положительна; расчёт делит на неё"},
      .fill = NoFill,
      .field = "MaskEdit19", .fieldTop = 248, .label = "StaticText20",
      .labelLeft = 8, .labelTop = 248, .labelWidth = 279, .filler = 33},
     &B::MirrorArea, 656, 1},
    {{.name = "MolarMass",
      .captionUtf8 = "Молекулярная масса (г/моль)",
      .unitUtf8 = "г/моль", .shortCaptionUtf8 = "Молекулярная масса, г/моль", .symbol = "M",
      .defaultValue = 79,
      .domain = {Positive, None, "молекулярная масса положительна"},
      .fill = C::MolarMass,
      .field = "MaskEdit20", .fieldTop = 272, .label = "StaticText21",
      .labelLeft = 8, .labelTop = 272, .labelWidth = 183, .filler = 47},
     &B::MolarMass, 656, 1},
    {{.name = "GasConstant",
      .captionUtf8 = "Газовая постоянная ПГФ",
      .unitUtf8 = "кДж/(кг·К)", .shortCaptionUtf8 = "Газовая постоянная ПГФ", .symbol = "R",
      .defaultValue = 6,
      .domain = {Positive, None, "газовая постоянная положительна; расчёт делит на неё"},
      .fill = C::GasConstant,
      .field = "MaskEdit21", .fieldTop = 296, .label = "StaticText22",
      .labelLeft = 8, .labelTop = 296, .labelWidth = 155, .filler = 52},
     &B::GasConstant, 656, 1},
    {{.name = "Eta",
      .captionUtf8 = "Безразмерный коэффициент \"этта\".",
      .unitUtf8 = "", .shortCaptionUtf8 = "Коэффициент «этта»", .symbol = "η",
      .defaultValue = 3.5,
      .domain = {Positive, None, "коэффициент «этта» положителен"},
      .fill = NoFill,
      .field = "MaskEdit22", .fieldTop = 328, .label = "StaticText23",
      .labelLeft = 8, .labelTop = 328, .labelWidth = 216, .filler = 42},
     &B::Eta, 656, 1},
}};

// A component's row is the parameter, then its member.
const std::array<ComponentParamInfo, UzelParamCount> UzelParams = {{
    {{.name = "Heat",
      .captionUtf8 = "Удельная теплота сгорания ПГФ (кДж/кг)",
      .unitUtf8 = "кДж/кг", .shortCaptionUtf8 = "Теплота сгорания ПГФ, кДж/кг", .symbol = "q_i",
      .defaultValue = 20,
      .domain = {NonNegative, None, "теплота сгорания не бывает отрицательной"},
      .fill = C::HeatCombustionLower,
      .field = "Edit1", .fieldTop = 16, .label = "Label2",
      .labelLeft = 8, .labelTop = 14, .labelWidth = 235, .filler = 36},
     &U::Heat},
    {{.name = "Density",
      .captionUtf8 = "Плотность ПГФ при нормальных условиях (кг/м3)",
      .unitUtf8 = "кг/м3", .shortCaptionUtf8 = "Плотность ПГФ, кг/м3", .symbol = "ρг_i",
      .defaultValue = 1200,
      .domain = {Positive, None, "плотность положительна"},
      .fill = C::GasDensityNormal,
      .field = "Edit2", .fieldTop = 32, .label = "Label3",
      .labelLeft = 8, .labelTop = 32, .labelWidth = 280, .filler = 29},
     &U::Density},
    {{.name = "ShutoffTime",
      .captionUtf8 = "Время  с  момента  АРБ  до  срабатывания  отключающей  арматуры (с)",
      .unitUtf8 = "с", .shortCaptionUtf8 = "Время до отключения, с", .symbol = "tз_i",
      .defaultValue = 0.5,
      .domain = {NonNegative, None, "время не бывает отрицательным"},
      .fill = NoFill,
      .field = "Edit4", .fieldTop = 48, .label = "Label6",
      .labelLeft = 8, .labelTop = 50, .labelWidth = 408, .filler = 7},
     &U::ShutoffTime},
    {{.name = "Pressure",
      .captionUtf8 = "Регламентированное  абсолютное  давление  в  компоненте (МПа)",
      .unitUtf8 = "МПа", .shortCaptionUtf8 = "Давление в компоненте, МПа", .symbol = "P_i",
      .defaultValue = 2,
      .domain = {Positive, None, "абсолютное давление положительно"},
      .fill = NoFill,
      .field = "Edit5", .fieldTop = 64, .label = "Label7",
      .labelLeft = 8, .labelTop = 66, .labelWidth = 382, .filler = 13},
     &U::Pressure},
    {{.name = "SpecVolume",
      .captionUtf8 = "Удельный  объём  ПГФ в  реальных  условиях (м3)",
      .unitUtf8 = "м3/кг", .shortCaptionUtf8 = "Объём ПГФ, м3", .symbol = "v_i",
      .defaultValue = 25,
      .domain = {NonNegative, None, "объём не бывает отрицательным"},
      .fill = NoFill,
      .field = "Edit6", .fieldTop = 88, .label = "Label8",
      .labelLeft = 8, .labelTop = 90, .labelWidth = 288, .filler = 27},
     &U::SpecVolume},
    {{.name = "GasOutflowArea",
      .captionUtf8 = "Площадь сечения, через которое возможно истечение ПГФ (м2)",
      .unitUtf8 = "м2", .shortCaptionUtf8 = "Сечение истечения ПГФ, м2", .symbol = "Sг_i",
      .defaultValue = 3,
      .domain = {NonNegative, None, "площадь не бывает отрицательной"},
      .fill = NoFill,
      .field = "Edit7", .fieldTop = 112, .label = "Label4",
      .labelLeft = 8, .labelTop = 114, .labelWidth = 369, .filler = 16},
     &U::GasOutflowArea},
    {{.name = "LiqOutflowArea",
      .captionUtf8 = "Площадь сечения, через которое возможно истечение ЖФ (м2)",
      .unitUtf8 = "м2", .shortCaptionUtf8 = "Сечение истечения ЖФ, м2", .symbol = "Sж_i",
      .defaultValue = 2,
      .domain = {NonNegative, None, "площадь не бывает отрицательной"},
      .fill = NoFill,
      .field = "Edit8", .fieldTop = 136, .label = "Label10",
      .labelLeft = 8, .labelTop = 141, .labelWidth = 364, .filler = 17},
     &U::LiqOutflowArea},
    {{.name = "LiqHeatCapacity",
      .captionUtf8 = "Удельная теплоёмкость жидкой фазы (кДж/кг*с)",
      .unitUtf8 = "кДж/(кг·К)", .shortCaptionUtf8 = "Теплоёмкость ЖФ, кДж/(кг·К)", .symbol = "c_i",
      .defaultValue = 15,
      .domain = {Positive, None, "теплоёмкость положительна"},
      .fill = C::LiqHeatCapacity,
      .field = "Edit10", .fieldTop = 160, .label = "Label12",
      .labelLeft = 11, .labelTop = 160, .labelWidth = 278, .filler = 30},
     &U::LiqHeatCapacity},
    {{.name = "LiqDensity",
      .captionUtf8 = "Плотность ЖФ при нормальных условиях (кг/м3)",
      .unitUtf8 = "кг/м3", .shortCaptionUtf8 = "Плотность ЖФ, кг/м3", .symbol = "ρж_i",
      .defaultValue = 900,
      .domain = {Positive, None, "плотность положительна; расчёт делит на неё"},
      .fill = C::LiqDensity,
      .field = "Edit11", .fieldTop = 184, .label = "Label13",
      .labelLeft = 8, .labelTop = 184, .labelWidth = 275, .filler = 30},
     &U::LiqDensity},
    {{.name = "LiqHeatInflow",
      .captionUtf8 = "Скорость теплопритока к ЖФ от внешних теплоносителей",
      .unitUtf8 = "кВт", .shortCaptionUtf8 = "Теплоприток к ЖФ", .symbol = "Nж_i",
      .defaultValue = 0.5,
      .domain = {NonNegative, None, "теплоприток не бывает отрицательным"},
      .fill = NoFill,
      .field = "Edit3", .fieldTop = 208, .label = "Label9",
      .labelLeft = 8, .labelTop = 212, .labelWidth = 330, .filler = 22},
     &U::LiqHeatInflow},
    {{.name = "GasHeatInflow",
      .captionUtf8 = "Скорость теплопритока ГФ за счёт суммарного теплового эффекта",
      .unitUtf8 = "кВт", .shortCaptionUtf8 = "Теплоприток ГФ", .symbol = "Nг_i",
      .defaultValue = 0.4,
      .domain = {NonNegative, None, "теплоприток не бывает отрицательным"},
      .fill = NoFill,
      .field = "Edit12", .fieldTop = 232, .label = "Label14",
      .labelLeft = 8, .labelTop = 235, .labelWidth = 381, .filler = 13},
     &U::GasHeatInflow},
    {{.name = "ExoStopTime",
      .captionUtf8 = "Время с момента АРБ до полного прекращения экзотермических процессов (с)",
      .unitUtf8 = "с", .shortCaptionUtf8 = "Время экзотермии, с", .symbol = "tэ_i",
      .defaultValue = 1.5,
      .domain = {NonNegative, None, "время не бывает отрицательным"},
      .fill = NoFill,
      .field = "Edit13", .fieldTop = 257, .label = "Label15",
      .labelLeft = 8, .labelTop = 262, .labelWidth = 454, .filler = 2},
     &U::ExoStopTime},
    {{.name = "ExchangeStopTime",
      .captionUtf8 = "Время с момента АРБ до прекращения теплообменного процесса (с)",
      .unitUtf8 = "с", .shortCaptionUtf8 = "Время теплообмена, с", .symbol = "tт_i",
      .defaultValue = 2.3,
      .domain = {NonNegative, None, "время не бывает отрицательным"},
      .fill = NoFill,
      .field = "Edit14", .fieldTop = 280, .label = "Label16",
      .labelLeft = 8, .labelTop = 284, .labelWidth = 397, .filler = 12},
     &U::ExchangeStopTime},
    {{.name = "VaporHeat",
      .captionUtf8 = "Удельная теплота парообразования горючей жидкости (кДж/кг)",
      .unitUtf8 = "кДж/кг", .shortCaptionUtf8 = "Теплота парообразования, кДж/кг", .symbol = "r_i",
      .defaultValue = 8000,
      .domain = {Positive, None, "теплота парообразования положительна; расчёт делит на неё"},
      .fill = C::VapHeat,
      .field = "Edit15", .fieldTop = 304, .label = "Label17",
      .labelLeft = 8, .labelTop = 304, .labelWidth = 365, .filler = 16},
     &U::VaporHeat},
    {{.name = "TempExcess",
      .captionUtf8 = "Разность температур ЖФ при реглам. режиме и её кипении при атм. давл (К)",
      .unitUtf8 = "К", .shortCaptionUtf8 = "Перегрев ЖФ, K", .symbol = "ΔT_i",
      .defaultValue = 200,
      .domain = {NonNegative, None, "перегрев не бывает отрицательным"},
      .fill = NoFill,
      .field = "Edit16", .fieldTop = 328, .label = "Label18",
      .labelLeft = 8, .labelTop = 328, .labelWidth = 442, .filler = 2},
     &U::TempExcess},
}};
// clang-format on

const ParamRow& ParamInfo(InputRef in) {
    // The InputRef chooses the table: a general reference indexes GeneralParams and any other
    // reference indexes UzelParams. The result refers into a namespace-scope table, so it stays
    // valid for the whole run.
    if (in.general()) return GeneralParams.at(in.index);
    // at() checks the index, so a component index of 15 or more throws std::out_of_range instead
    // of reading past the 15 rows.
    return UzelParams.at(in.index);
}

// Searches linearly by exact, case-sensitive strcmp match. Names are unique within each table, but
// the same name can sit at different indices in the two tables: "Pressure" is 0 here and 3 among
// the components.
int GeneralParamIndex(const char* name) {
    for (int i = 0; i < GeneralParamCount; ++i)
        if (std::strcmp(GeneralParams[i].name, name) == 0) return i;
    // -1 means the name is not known. If it is passed on as an index, the at() calls below convert
    // it to a huge size_t and throw.
    return -1;
}

// Searches the component table in the same way. "LiqHeatCapacity" is found at 7 here, while
// GeneralParamIndex returns 9 for it, so the two results cannot be swapped.
int ComponentParamIndex(const char* name) {
    for (int i = 0; i < UzelParamCount; ++i)
        if (std::strcmp(UzelParams[i].name, name) == 0) return i;
    // -1 for a name that is not a component parameter, including general-only names such as "Eta".
    return -1;
}

namespace {
// Works for either table because both are std::array, and tuple_size_v gives the row count at
// compile time: 21 for the general table and 15 for the component table.
template <class Table>
std::array<std::string, std::tuple_size_v<Table>> convertCaptions(const Table& t) {
    std::array<std::string, std::tuple_size_v<Table>> out;
    // Each UTF-8 caption is converted to Windows-1251 in table order, so out[i] is row i's
    // caption, ready for the reports.
    for (size_t i = 0; i < t.size(); ++i) out[i] = Utf8ToCp1251(t[i].captionUtf8);
    return out;
}
}  // namespace

// Splits a trailing parenthesised unit off a caption. For "Масса ЖФ, имеющейся непосредственно в
// блоке (кг)" it returns the text before the bracket and "кг". Only ASCII bytes are examined
// (space, dot and both parentheses), and these bytes are the same in UTF-8 and Windows-1251, so
// either encoding can be split.
std::pair<std::string, std::string> CaptionAndUnit(const std::string& caption) {
    // Works on a copy, so the caller's string is left unchanged.
    std::string text = caption;
    while (!text.empty() && (text.back() == ' ' || text.back() == '.')) text.pop_back();
    // A caption with no closing parenthesis at its end has no unit. "Показатель адиабаты" comes
    // back whole; Eta's caption loses only its final dot; and FlowCoef's caption ends in "]", so
    // its range stays in the text.
    if (text.empty() || text.back() != ')') return {text, {}};
    // rfind takes the last "(", so an earlier parenthesis in the wording is left in the caption
    // text.
    const auto open = text.rfind('(');
    // A ")" with no "(" anywhere returns the text, minus its trimmed tail, with an empty unit.
    if (open == std::string::npos) return {text, {}};
    // The length skips both brackets. For "Area (m2)": size 9, open 5, length 9 − 5 − 2 = 2, which
    // gives "m2". For the text "()" the length is 0 and the unit is empty.
    std::string unit = text.substr(open + 1, text.size() - open - 2);
    // Erasing from the "(" removes the whole unit group; the loop below then drops the spaces that
    // were in front of it.
    text.erase(open);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return {text, unit};
}

// The converted captions are built on the first call and kept for the rest of the run, so the
// returned reference never dangles. C++ initialises the static only once, even if the first calls
// run in parallel. Indices 0..20 are valid; any other index makes at() throw.
const std::string& GeneralCaption(int i) {
    static const auto captions = convertCaptions(GeneralParams);
    return captions.at(i);
}

// The component captions are built once in the same way. The valid range here is 0..14.
const std::string& ComponentCaption(int i) {
    static const auto captions = convertCaptions(UzelParams);
    return captions.at(i);
}

// Returns the symbol exactly as stored, in UTF-8. Unlike the captions, it has no Windows-1251
// copy.
const char* GeneralSymbol(int i) {
    return GeneralParams.at(i).symbol;
}

// Every component symbol ends in "_i", for example "q_i" or "ΔT_i". The general table's "P" and
// the component table's "P_i" therefore stay apart.
const char* ComponentSymbol(int i) {
    return UzelParams.at(i).symbol;
}

// For the dimensionless inputs Adiabatic, FlowCoef and Eta the unit is an empty string, so a
// caller that prints it should be ready for that.
const char* GeneralUnit(int i) {
    return GeneralParams.at(i).unitUtf8;
}

// The unit here can differ from the caption's bracket. SpecVolume's caption says м3 while its unit
// is м3/кг, and LiqHeatCapacity's caption says кДж/кг*с while its unit is кДж/(кг·К).
// CaptionAndUnit on the caption and this function do not give the same string.
const char* ComponentUnit(int i) {
    return UzelParams.at(i).unitUtf8;
}

}  // namespace gb
