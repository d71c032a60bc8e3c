#include "document/WinterCheck.h"

#include "analysis/VapourPressure.h"
#include "document/DesignInputs.h"
#include "document/data/FactorZone.h"
#include "document/data/UserMaterials.h"
#include "engine/SteadyIndices.h"
#include "engine/TempField.h"
#include "platform/Format.h"
#include "platform/Gbk.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace zelvin {

bool LoadWinterData(const std::string& dataDirectory, WinterData& data, std::string& error,
                    const std::string& userLibraryPath) {
    const DataFileStatus climate = data.climate.Load(dataDirectory + WinterClimate::kFileName);
    if (!climate.ok()) {
        error = climate.message;
        return false;
    }
    data.stations.Load(dataDirectory + CityClimateTable::kFileName); // what it holds counts
    data.dataDirectory = dataDirectory;
    data.vapourStatus = LoadVapourPermeabilities(dataDirectory, userLibraryPath, data.vapour);
    return true;
}

std::string CondensationRefusal(const WinterData& data, const std::string& refusal) {
    if (data.vapourStatus.ok() || data.vapourStatus.message.empty())
        return refusal;
    return data.vapourStatus.message + "（材料的蒸汽渗透系数 μ 本次无从查得）\n" + refusal;
}

DataFileStatus LoadVapourPermeabilities(const std::string& dataDirectory, const std::string& userLibraryPath,
                                        VapourPermeabilityTable& vapour) {
    const DataFileStatus status = vapour.Load(dataDirectory + VapourPermeabilityTable::kFileName);
    vapour.LoadSheets(dataDirectory + VapourPermeabilityTable::kSheetsFileName);
    if (!userLibraryPath.empty()) {
        std::vector<UserMaterial> user;
        LoadUserMaterials(userLibraryPath, user); // what reads of a damaged library still counts
        for (const UserMaterial& m : user)
            if (m.vapourPermeability > 0)
                vapour.SetUserValue(m.name, m.vapourPermeability);
    }
    return status;
}

LayerVapourPermeability FindLayerVapourPermeability(const nlohmann::json& companion, int index,
                                                    const std::string& nameUtf8,
                                                    const VapourPermeabilityTable& vapour) {
    LayerVapourPermeability out;
    if ((out.mu = StoredVapourPermeability(companion, index))) {
        out.source = VapourSource::Typed;
        return out;
    }
    bool fromUser = false;
    if ((out.mu = vapour.Find(nameUtf8, &fromUser)))
        out.source = fromUser ? VapourSource::UserLibrary : VapourSource::Table;
    return out;
}

std::optional<bool> LayerInsulationRole(const nlohmann::json& companion, int index,
                                        const std::string& nameUtf8, double density,
                                        const VapourPermeabilityTable& vapour) {
    if (std::optional<bool> typed = StoredInsulationRole(companion, index))
        return typed;
    if (FindMoistureRow(nameUtf8, density))
        return true; // a material of table 7.1.2
    if (std::optional<std::string> group = vapour.Group(nameUtf8))
        return *group == "保温材料";
    return std::nullopt; // a material the library does not know: by its conductivity
}

std::optional<double> LayerSheetResistance(const nlohmann::json& companion, const DesignLayer& layer,
                                           const VapourPermeabilityTable& vapour) {
    if (std::optional<double> typed = StoredVapourResistance(companion, layer.live))
        return typed;
    return layer.vapourResistance ? layer.vapourResistance : vapour.SheetResistance(layer.name);
}

bool BuildWinterSection(const TempField& field, const nlohmann::json& companion,
                        const VapourPermeabilityTable& vapour, WinterSection& section, std::string& error,
                        const FactorZone* zone) {
    section = WinterSection{};
    const int n = UsedSlots(field.layerSet);
    if (n == 0) {
        error = "构造没有构造层，无法进行冬季验算。";
        return false;
    }
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return field.layerSet.layers[static_cast<std::size_t>(a)].xLeft <
               field.layerSet.layers[static_cast<std::size_t>(b)].xLeft;
    });
    // The design section: λc and its S where the factor is in use, as the summer run has them.
    const DesignSection design = MakeDesignSection(field, companion, &vapour, zone);
    const SteadyIndices indices = ComputeSteadyIndices(field, design);
    for (std::size_t k = 0; k < order.size(); ++k) {
        const int i = order[k];
        const Layer& rec = field.layerSet.layers[static_cast<std::size_t>(i)];
        const DesignLayer& layer = design.at(i);
        if (k + 1 < order.size()) {
            const Layer& next = field.layerSet.layers[static_cast<std::size_t>(order[k + 1])];
            const double d = static_cast<double>(rec.xRight) - static_cast<double>(next.xLeft);
            if (std::fabs(d) >= 0.001) {
                error = Format(d > 0 ? "第 %d 个矩形与第 %d 个矩形有重叠部分 !"
                                     : "第 %d 个矩形与第 %d 个矩形不连接 !",
                               static_cast<int>(k + 1), static_cast<int>(k + 2));
                return false;
            }
        }
        WinterLayer l;
        l.name = layer.name;
        l.thickness = layer.thickness;
        l.conductivity = layer.conductivity;
        l.density = layer.density;
        if (!(l.thickness > 0) || !(l.conductivity > 0) || !std::isfinite(l.conductivity) ||
            !std::isfinite(l.thickness) || !std::isfinite(l.density)) {
            error =
                "第 " + std::to_string(k + 1) + " 层“" + l.name + "”的厚度或导热系数无效，无法进行冬季验算。";
            return false;
        }
        l.resistance = static_cast<double>(indices.layers[static_cast<std::size_t>(i)].R);
        l.inertia = l.resistance * static_cast<double>(layer.storageCoefficient);
        if (layer.vapourPermeability)
            l.vapourPermeability = *layer.vapourPermeability;
        l.vapourResistance = LayerSheetResistance(companion, layer, vapour);
        l.insulation = layer.role == LayerRole::Insulation
                           ? std::optional<bool>(true)
                           : LayerInsulationRole(companion, layer.live, l.name, l.density, vapour);
        section.layers.push_back(std::move(l));
    }
    section.roof = field.SunDirection == 4;
    return true;
}

namespace {

double SectionInertia(const WinterSection& s) {
    double d = 0;
    for (const WinterLayer& l : s.layers)
        d += l.inertia;
    return d;
}

// What the outer surface faces: outdoor air, or an unheated space with windows unless the
// temperature factor says it has none (ε2 0.5 of table 5.1.4-2).
WinterOuterSurface OuterSurfaceOf(ConstructionKind kind, double positionFactor) {
    if (kind != ConstructionKind::FloorUnheated && kind != ConstructionKind::WallUnheated)
        return WinterOuterSurface::OutdoorAir;
    return positionFactor <= 0.5 ? WinterOuterSurface::UnheatedWithoutWindows
                                 : WinterOuterSurface::UnheatedWithWindows;
}

} // namespace

std::string WinterCityKey(const WinterSettings& settings, const std::string& documentCityUtf8) {
    return settings.city.empty() ? documentCityUtf8 : settings.city;
}

bool PrepareWinterCase(const TempField& field, const nlohmann::json& companion,
                       const WinterSettings& settings, const std::string& documentCityUtf8,
                       const WinterData& data, WinterCase& out, std::string& error) {
    out = WinterCase{};
    out.settings = settings;
    const std::string cityKey = WinterCityKey(settings, documentCityUtf8);
    if (cityKey.empty()) {
        error = "没有选定城市：请在冬季计算条件（或边界条件）中选择城市。";
        return false;
    }
    const WinterCity* city = data.climate.Find(cityKey);
    if (!city) {
        error = "冬季气象数据中没有城市“" + cityKey + "”。";
        return false;
    }
    out.city = *city;
    if (const CityClimate* station = data.stations.Find(city->name)) {
        out.station = *station;
        out.zone = LookUpClimateZone(data.stations, city->name);
    }
    const FactorZone factorZone = ShippedFactorZone(data.dataDirectory, city->name);
    if (!BuildWinterSection(field, companion, data.vapour, out.section, error, &factorZone))
        return false;
    out.kind =
        settings.kind.value_or(field.SunDirection == 4 ? ConstructionKind::Roof : ConstructionKind::Wall);
    out.section.roof = KindInfo(out.kind).roofLike;
    if (settings.ribbedCeiling && !KindMayHaveRibbedCeiling(out.kind)) {
        error = "有肋顶棚（h/s > 0.3，表B.4.1）只用于内表面为顶棚的构造：屋面（roof）或上方为非供暖空间的楼板"
                "（floor-unheated）。";
        return false;
    }
    out.resistances =
        WinterSurfaceResistances(OuterSurfaceOf(out.kind, settings.positionFactor),
                                 out.station ? out.station->altitude : 0.0, settings.ribbedCeiling);

    WinterInsulationInput& w = out.insulation;
    w.indoorTemperature = settings.indoorTemperature;
    w.indoorHumidity = settings.indoorHumidity;
    out.outdoorTemperatureTyped = settings.outdoorTemperature.has_value();
    if (settings.outdoorTemperature) {
        w.outdoorTemperature = *settings.outdoorTemperature;
    } else if (out.station) {
        const WinterOutdoorTemperature te = OutdoorTemperatureByInertia(
            SectionInertia(out.section), out.station->winterDesignTemperature, out.station->lowestDailyMean);
        w.outdoorTemperature = te.te;
        out.outdoorTemperatureType = te.type;
    } else {
        w.outdoorTemperature = city->heatingTemperature;
    }
    w.target = settings.target;
    w.positionFactor = settings.positionFactor;
    w.innerResistance = out.resistances.inner;
    w.outerResistance = out.resistances.outer;

    // The heating period: the station's figures where it has them, else the HVAC code's.
    CondensationInput& c = out.condensation;
    c.indoorTemperature = settings.indoorTemperature;
    c.indoorHumidity = settings.indoorHumidity;
    const CityClimate* s = out.station ? &*out.station : nullptr;
    out.heatingFromStation = s && s->heatingDays > 0 && s->heatingMeanTemperature && s->heatingHumidity;
    const std::optional<double> dataMean =
        out.heatingFromStation ? s->heatingMeanTemperature : city->heatingMeanTemperature;
    c.outdoorTemperature = settings.heatingMeanTemperature.value_or(dataMean.value_or(0.0));
    c.outdoorHumidity = settings.heatingMeanHumidity.value_or(out.heatingFromStation ? *s->heatingHumidity
                                                                                     : city->winterHumidity);
    c.heatingDays =
        settings.heatingDays.value_or(out.heatingFromStation ? s->heatingDays : city->heatingDays);
    c.allowedMoistureIncrease = settings.allowedMoistureIncrease;
    c.innerResistance = out.resistances.inner;
    c.outerResistance = out.resistances.outer;
    out.heatingFromData =
        !settings.heatingMeanTemperature && !settings.heatingMeanHumidity && !settings.heatingDays;
    return true;
}

std::string OutdoorTemperatureTypeText(const WinterCase& c) {
    if (c.outdoorTemperatureTyped)
        return "typed";
    return c.outdoorTemperatureType ? OutdoorTemperatureTypeName(*c.outdoorTemperatureType) : "";
}

std::string WinterZoneText(const WinterCase& c) {
    return c.zone ? ClimateZoneText(*c.zone) : "数据未给出";
}

std::string OutdoorTemperatureSource(const WinterCase& c) {
    if (c.outdoorTemperatureTyped)
        return "用户输入";
    if (!c.outdoorTemperatureType || !c.station)
        return "供暖室外计算温度";
    const CityClimate& s = *c.station;
    std::string text = Format("%s型，%s；tw = %.1f ℃，te,min = %.1f ℃，CBED 站点 %s %s，距城市 %.1f km",
                              OutdoorTemperatureTypeName(*c.outdoorTemperatureType),
                              OutdoorTemperatureFormula(*c.outdoorTemperatureType), s.winterDesignTemperature,
                              s.lowestDailyMean, s.stationId.c_str(), s.station.c_str(), s.distanceKm);
    if (!s.flag.empty())
        text += "，" + s.flag;
    return text;
}

bool HasHeatingPeriod(const WinterCase& c) {
    const bool mean =
        c.settings.heatingMeanTemperature || c.heatingFromStation || c.city.heatingMeanTemperature;
    return mean && c.condensation.heatingDays > 0;
}

namespace {

std::string Verdict(bool passed) {
    return passed ? "满足规范要求" : "不满足规范要求!!!";
}

std::string Notes(const std::vector<std::string>& notes) {
    std::string text;
    for (const std::string& n : notes)
        text += "注：" + n + "\n";
    return text;
}

std::string PointName(const WinterSection& s, int k) {
    const int n = static_cast<int>(s.layers.size());
    if (k == 0)
        return "内表面";
    if (k == n)
        return "外表面";
    std::string name = s.layers[static_cast<std::size_t>(k - 1)].name;
    name += " / ";
    name += s.layers[static_cast<std::size_t>(k)].name;
    return name;
}

} // namespace

std::string WinterDataNote(const WinterCase& c) {
    std::string note;
    if (c.station && c.outdoorTemperatureType)
        note = "tw 与 te,min 为同一 CBED 站点记录（西安建筑科技大学 CBED 数据集），代替热工规范附录 A。";
    else
        note =
            "气象数据为《民用建筑供暖通风与空气调节设计规范》GB 50736-2012 的冬季数值，代替热工规范附录 A。";
    if (c.zone)
        note += "热工分区：一级按 GB 50189-2015 表3.1.2，二级按 GB 50176-2016 表4.1.2 由该站 HDD18 = " +
                Format("%.0f、CDD26 = %.0f", c.zone->hdd18, c.zone->cdd26) + " 求得" +
                (c.zone->confidence == "doubtful" ? "（站点或数据存疑）" : "") + "。";
    return note;
}

std::vector<std::string> WinterUnverifiedDefaults(const WinterCase& c, const WinterInsulationResult& r) {
    (void)c;
    std::vector<std::string> list;
    if (r.epsilon1 == 1.2)
        list.push_back("密度修正系数 ε1 = 1.2（800 ≤ ρ < 1200）");
    return list;
}

std::string WinterInsulationText(const WinterCase& c, const WinterInsulationResult& r) {
    if (!r.ok)
        return r.message;
    const WinterInsulationInput& in = c.insulation;
    std::string t = Format("冬季保温验算（%s）\n", KindName(c.kind));
    t += Format("城市：%s（热工分区：%s）　冬季室外计算温度 te = %.1f ℃（%s）\n", c.city.name.c_str(),
                WinterZoneText(c).c_str(), in.outdoorTemperature, OutdoorTemperatureSource(c).c_str());
    if (c.station)
        t += Format("对照：供暖室外计算温度（GB 50736-2012）%.1f ℃\n", c.city.heatingTemperature);
    t += Format("室内计算温度 ti = %.1f ℃，相对湿度 φi = %.0f %%，露点温度 td = %.2f ℃\n",
                in.indoorTemperature, in.indoorHumidity, r.dewPoint);
    t += Format("热阻 R = %.3f m²·K/W，传热阻 R0 = %.3f m²·K/W（Ri = %.2f，Re = %.2f，%s），传热系数 K = "
                "%.3f W/(m²·K)，热惰性指标 D = %.2f\n",
                r.layerResistance, r.R0, in.innerResistance, in.outerResistance, c.resistances.clause.c_str(),
                r.K, r.D);
    t += Format("内表面温度 θi = ti − (ti − te)·Ri/R0 = %.2f ℃，温差 Δt = %.2f K，限值 %.2f K（%s）\n",
                r.innerSurfaceTemperature, r.deltaT, r.limit,
                in.target == WinterTarget::Comfort ? "基本热舒适" : "防结露，ti − td");
    std::string density = Format("%.0f kg/m³", r.correctionDensity);
    const std::vector<int> insulation = InsulationLayers(c.section);
    if (!insulation.empty() && insulation.size() < c.section.layers.size()) {
        density += "，第 5.1.4 条：保温层以外各层的密度，不计保温层";
        for (std::size_t k = 0; k < insulation.size(); ++k)
            density +=
                (k ? "、“" : "“") + c.section.layers[static_cast<std::size_t>(insulation[k])].name + "”";
    }
    t += Format(
        "满足限值的热阻最小值 Rmin = %.3f m²·K/W；密度修正系数 ε1 = %.1f（构造密度 %s），温差修正系数 ε2 = "
        "%.1f\n",
        r.minimumR, r.epsilon1, density.c_str(), r.epsilon2);
    t +=
        Format("修正后的热阻最小值 ε1·ε2·Rmin = %.3f m²·K/W（传热阻 %.3f），实际 R = %.3f m²·K/W，余量 %+.3f "
               "m²·K/W\n",
               r.requiredR, r.requiredR0, r.layerResistance, r.margin);
    if (in.outdoorTemperature >= 0.9)
        t += "te 不低于 0.9 ℃，规范不要求内表面结露验算，以下结果仅供参考。\n";
    if (r.surfaceCondensation)
        t +=
            Format("内表面结露验算：θi = %.2f ℃ 低于露点 %.2f ℃，内表面结露！%s\n", r.innerSurfaceTemperature,
                   r.dewPoint, r.surfaceCondensationChecked ? "（第 7.2.3 条：不满足）" : "");
    else
        t += Format("内表面结露验算：θi = %.2f ℃ 不低于露点 %.2f ℃（余量 %.2f K），内表面不结露。\n",
                    r.innerSurfaceTemperature, r.dewPoint, r.innerSurfaceTemperature - r.dewPoint);
    std::vector<std::string> notes;
    if (!c.outdoorTemperatureTyped && !c.outdoorTemperatureType && r.D < 6.0)
        notes.push_back(
            Format("D = %.2f < 6.0：规范按热惰性指标取冬季室外计算温度，轻型构造应取更低的 te（由累年最低日"
                   "平均温度求得，本数据没有该值）；此处按供暖室外计算温度，可在冬季计算条件中输入 te。",
                   r.D));
    notes.push_back(WinterDataNote(c));
    std::string unverified;
    for (const std::string& u : WinterUnverifiedDefaults(c, r)) {
        if (!unverified.empty())
            unverified += "；";
        unverified += u;
    }
    if (!unverified.empty())
        notes.push_back("以下默认值未能与规范原文核对，可修改：" + unverified + "。");
    t += Notes(notes);
    t += "\n";
    t += Verdict(r.passed);
    return t;
}

std::string CondensationText(const WinterCase& c, const CondensationResult& r) {
    if (!r.ok)
        return r.message;
    const CondensationInput& in = c.condensation;
    std::string t = "内部冷凝验算（稳态水蒸气分压法）\n";
    t += Format("城市：%s　供暖期室外平均温度 %.1f ℃，平均相对湿度 %.0f %%，供暖期 %.0f 天\n",
                c.city.name.c_str(), in.outdoorTemperature, in.outdoorHumidity, in.heatingDays);
    t += Format(
        "室内 ti = %.1f ℃，φi = %.0f %%：Pi = %.1f Pa；室外 Pe = %.1f Pa；R0 = %.3f m²·K/W，H0 = %.1f "
        "m²·h·Pa/g\n",
        in.indoorTemperature, in.indoorHumidity, r.indoorVapourPressure, r.outdoorVapourPressure, r.R0, r.H0);
    t += "界面　距内表面 (mm)　温度 (℃)　Ps (Pa)　Pm (Pa)\n";
    for (std::size_t k = 0; k < r.points.size(); ++k) {
        const CondensationPoint& p = r.points[k];
        t +=
            Format("%zu %s　%.1f　%.2f　%.1f　%.1f%s\n", k, PointName(c.section, static_cast<int>(k)).c_str(),
                   p.position * 1000.0, p.temperature, p.saturationPressure, p.vapourPressure,
                   p.vapourPressure > p.saturationPressure ? "　Pm > Ps" : "");
    }
    if (r.condensation) {
        std::string where;
        for (int k : r.condensingPoints) {
            if (!where.empty())
                where += "、";
            where += std::to_string(k);
        }
        t += "水蒸气分压超过饱和水蒸气分压的界面：" + where + "，可能产生内部冷凝。\n";
    } else {
        t += "各界面的水蒸气分压均不超过饱和水蒸气分压，不会产生内部冷凝。\n";
    }
    std::vector<std::string> notes;
    if (r.interface >= 0) {
        const WinterLayer& ins = c.section.layers[static_cast<std::size_t>(r.insulationLayer)];
        const CondensationPoint& p = r.points[static_cast<std::size_t>(r.interface)];
        t += Format(
            "冷凝计算界面：保温层“%s”与外侧密实材料层的交界（界面 %d，第 7.1.6 条），θc = %.2f ℃，Ps,c = "
            "%.1f Pa\n",
            ins.name.c_str(), r.interface, p.temperature, p.saturationPressure);
        if (r.requiredInnerResistance) {
            t += Format("保温材料重量湿度允许增量 [Δω] = %.0f %%%s，10·ρ0·δi·[Δω] = %.0f g/m²\n",
                        *r.allowedMoistureIncrease, c.settings.allowedMoistureIncrease ? "（用户输入）" : "",
                        r.moistureTerm);
            t += Format("冷凝计算界面内侧所需蒸汽渗透阻 H0,i = %.1f m²·h·Pa/g，实际 %.1f m²·h·Pa/g\n",
                        *r.requiredInnerResistance, r.innerResistance);
            if (!c.settings.allowedMoistureIncrease)
                notes.push_back(
                    "[Δω] 取自规范表 7.1.2“" + r.moistureRow +
                    "”的旧版（GB 50176-93）数值，现行规范公开文本中该数值缺失，可在冬季计算条件中修改。");
        } else if (!r.moistureRow.empty()) {
            t += "保温材料“" + ins.name + "”属规范表 7.1.2 的“" + r.moistureRow +
                 "”，其重量湿度允许增量 [Δω] 在规范的公开文本中缺失：请在冬季计算条件中（或用 "
                 "--allowed-moisture）输入 [Δω] 后求冷凝计算界面内侧所需的蒸汽渗透阻。\n";
        } else {
            t += "保温材料“" + ins.name +
                 "”不在规范表 7.1.2 中，没有重量湿度允许增量 [Δω] "
                 "的默认值，请在冬季计算条件中输入后求冷凝计算界面内侧所需的蒸汽渗透阻。\n";
        }
    } else {
        t += "构造中没有外侧有密实材料层的保温层，不设冷凝计算界面。\n";
    }
    if (c.heatingFromData && c.heatingFromStation)
        notes.push_back("供暖期平均温度、平均相对湿度和天数取自 CBED 站点 " + c.station->stationId + " " +
                        c.station->station + " 的数据（" + c.station->stationSource +
                        "），代替热工规范附录 A。");
    else if (c.heatingFromData)
        notes.push_back("供暖期平均温度、天数取自 GB 50736-2012（日平均温度 ≤ +5 ℃ "
                        "的天数），相对湿度为最冷月平均相对湿度，"
                        "代替热工规范附录 A 的供暖期数值。");
    t += Notes(notes);
    t += "\n";
    t += Verdict(r.passed);
    return t;
}

} // namespace zelvin
