// The parameter table: one row per field, in the canonical order of the model, the block
// file and the reports. Captions are written here in UTF-8 and held in Windows-1251.
#include "model/ParamTable.h"

#include "text/Cp1251.h"

namespace gb {

const std::array<GeneralParamInfo, GeneralParamCount> GeneralParams = {{
    {"Pressure", &TBlockParams::Pressure, 2.1, "MaskEdit2", 648, 8, "StaticText3",
     "Регламентированное абсолютное давление в блоке (МПа)", 16, 8, 354, 22, 0},
    {"GasVolume", &TBlockParams::GasVolume, 50, "MaskEdit3", 648, 48, "StaticText4",
     "Геометрические объёмы ПГФ в блоке (м3)", 16, 48, 260, 36, 0},
    {"GasHeat", &TBlockParams::GasHeat, 20, "MaskEdit5", 648, 88, "StaticText7",
     "Удельная теплота сгорания ПГФ (кДж/кг)", 16, 88, 251, 36, 0},
    {"Adiabatic", &TBlockParams::Adiabatic, 3, "MaskEdit1", 648, 128, "StaticText2",
     "Показатель адиабаты", 16, 128, 133, 55, 0},
    {"GasDensity", &TBlockParams::GasDensity, 1500, "MaskEdit7", 648, 168, "StaticText6",
     "Плотность ПГФ при нормальных условиях в среднем по блоку (кг/м3)", 16, 168, 425, 10, 0},
    {"FlowCoef", &TBlockParams::FlowCoef, 0.6, "MaskEdit6", 648, 208, "StaticText8",
     "Коэффициент гидродинамики потока  [0.4, 0.8]", 16, 208, 283, 30, 0},
    {"Temperature", &TBlockParams::Temperature, 310, "MaskEdit8", 648, 248, "StaticText9",
     "Абсолютная регламентированная температура (K)", 16, 248, 305, 29, 0},
    {"BoilTemp", &TBlockParams::BoilTemp, 350, "MaskEdit9", 648, 288, "StaticText10",
     "Температура кипения горючей жидкости (K)", 16, 288, 268, 34, 0},
    {"SurfConductivity", &TBlockParams::SurfConductivity, 1.25, "MaskEdit10", 648, 328,
     "StaticText11", "Коэффициент теплопроводности материала твёрдой поверхности", 16, 328, 395, 16,
     0},
    {"LiqHeatCapacity", &TBlockParams::LiqHeatCapacity, 20, "MaskEdit11", 656, 8, "StaticText12",
     "Удельная теплоёмкость жидкой фазы (кДж/кг*с)", 8, 8, 293, 30, 1},
    {"LiqMass", &TBlockParams::LiqMass, 200, "MaskEdit23", 656, 32, "StaticText24",
     "Масса ЖФ, имеющейся непосредственно в блоке (кг)", 8, 28, 330, 26, 1},
    {"VaporHeat", &TBlockParams::VaporHeat, 8000, "MaskEdit24", 656, 64, "StaticText25",
     "Удельная теплота парообразования горючей жидкости (кДж/кг)", 8, 64, 384, 16, 1},
    {"LiqOutflowPressure", &TBlockParams::LiqOutflowPressure, 2, "MaskEdit13", 656, 96,
     "StaticText14", "Избыточное давление истечения ЖФ (МПа)", 8, 96, 266, 36, 1},
    {"ContactTime", &TBlockParams::ContactTime, 0.6, "MaskEdit14", 656, 128, "StaticText15",
     "Время контакта жидкости с поверхностью пролива (c)", 8, 128, 329, 24, 1},
    {"SurfDensity", &TBlockParams::SurfDensity, 1800, "MaskEdit16", 656, 160, "StaticText17",
     "Плотность материала твёрдой поверхности (кг/м3)", 8, 160, 306, 27, 1},
    {"SurfHeatCapacity", &TBlockParams::SurfHeatCapacity, 20, "MaskEdit17", 656, 192,
     "StaticText18", "Удельная теплоёмкость материала твёрдой поверхности (кДж/кг*с)", 8, 192, 408,
     12, 1},
    {"ContactArea", &TBlockParams::ContactArea, 8, "MaskEdit18", 656, 224, "StaticText19",
     "Площадь контакта жидкости с твёрдой поверхностью розлива (м2)", 8, 224, 407, 13, 1},
    {"MirrorArea", &TBlockParams::MirrorArea, 7, "MaskEdit19", 656, 248, "StaticText20",
     "Площадь поверхности зеркала жидкости (м2)", 8, 248, 279, 33, 1},
    {"MolarMass", &TBlockParams::MolarMass, 79, "MaskEdit20", 656, 272, "StaticText21",
     "Молекулярная масса (г/моль)", 8, 272, 183, 47, 1},
    {"GasConstant", &TBlockParams::GasConstant, 6, "MaskEdit21", 656, 296, "StaticText22",
     "Газовая постоянная ПГФ", 8, 296, 155, 52, 1},
    {"Eta", &TBlockParams::Eta, 3.5, "MaskEdit22", 656, 328, "StaticText23",
     "Безразмерный коэффициент \"этта\".", 8, 328, 216, 42, 1},
}};

const std::array<ComponentParamInfo, UzelParamCount> UzelParams = {{
    {"Heat", &TUzelParams::Heat, 20, "Edit1", 16, "Label2",
     "Удельная теплота сгорания ПГФ (кДж/кг)", 8, 14, 235, 36},
    {"Density", &TUzelParams::Density, 1200, "Edit2", 32, "Label3",
     "Плотность ПГФ при нормальных условиях (кг/м3)", 8, 32, 280, 29},
    {"ShutoffTime", &TUzelParams::ShutoffTime, 0.5, "Edit4", 48, "Label6",
     "Время  с  момента  АРБ  до  срабатывания  отключающей  арматуры (с)", 8, 50, 408, 7},
    {"Pressure", &TUzelParams::Pressure, 2, "Edit5", 64, "Label7",
     "Регламентированное  абсолютное  давление  в  компоненте (МПа)", 8, 66, 382, 13},
    {"SpecVolume", &TUzelParams::SpecVolume, 25, "Edit6", 88, "Label8",
     "Удельный  объём  ПГФ в  реальных  условиях (м3)", 8, 90, 288, 27},
    {"GasOutflowArea", &TUzelParams::GasOutflowArea, 3, "Edit7", 112, "Label4",
     "Площадь сечения, через которое возможно истечение ПГФ (м2)", 8, 114, 369, 16},
    {"LiqOutflowArea", &TUzelParams::LiqOutflowArea, 2, "Edit8", 136, "Label10",
     "Площадь сечения, через которое возможно истечение ЖФ (м2)", 8, 141, 364, 17},
    {"LiqHeatCapacity", &TUzelParams::LiqHeatCapacity, 15, "Edit10", 160, "Label12",
     "Удельная теплоёмкость жидкой фазы (кДж/кг*с)", 11, 160, 278, 30},
    {"LiqDensity", &TUzelParams::LiqDensity, 900, "Edit11", 184, "Label13",
     "Плотность ЖФ при нормальных условиях (кг/м3)", 8, 184, 275, 30},
    {"LiqHeatInflow", &TUzelParams::LiqHeatInflow, 0.5, "Edit3", 208, "Label9",
     "Скорость теплопритока к ЖФ от внешних теплоносителей", 8, 212, 330, 22},
    {"GasHeatInflow", &TUzelParams::GasHeatInflow, 0.4, "Edit12", 232, "Label14",
     "Скорость теплопритока ГФ за счёт суммарного теплового эффекта", 8, 235, 381, 13},
    {"ExoStopTime", &TUzelParams::ExoStopTime, 1.5, "Edit13", 257, "Label15",
     "Время с момента АРБ до полного прекращения экзотермических процессов (с)", 8, 262, 454, 2},
    {"ExchangeStopTime", &TUzelParams::ExchangeStopTime, 2.3, "Edit14", 280, "Label16",
     "Время с момента АРБ до прекращения теплообменного процесса (с)", 8, 284, 397, 12},
    {"VaporHeat", &TUzelParams::VaporHeat, 8000, "Edit15", 304, "Label17",
     "Удельная теплота парообразования горючей жидкости (кДж/кг)", 8, 304, 365, 16},
    {"TempExcess", &TUzelParams::TempExcess, 200, "Edit16", 328, "Label18",
     "Разность температур ЖФ при реглам. режиме и её кипении при атм. давл (К)", 8, 328, 442, 2},
}};

namespace {
template <class Table>
std::array<std::string, std::tuple_size_v<Table>> convertCaptions(const Table& t) {
    std::array<std::string, std::tuple_size_v<Table>> out;
    for (size_t i = 0; i < t.size(); ++i) out[i] = Utf8ToCp1251(t[i].captionUtf8);
    return out;
}
}  // namespace

const std::string& GeneralCaption(int i) {
    static const auto captions = convertCaptions(GeneralParams);
    return captions.at(i);
}

const std::string& ComponentCaption(int i) {
    static const auto captions = convertCaptions(UzelParams);
    return captions.at(i);
}

}  // namespace gb
