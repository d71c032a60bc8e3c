#!/usr/bin/env python3
"""Makes data/city-climate.csv: for each city of data/cities.csv its first-level climate zone
and the CBED weather station whose figures the program uses (zone criteria, winter design
temperatures, heating period), with the station's distance and a flag where it is far or
doubtful. Reads only the copies under data/published/. Run from the repository's top folder:

    python3 tools/make-city-climate.py > data/city-climate.csv
"""
import csv
import math
import sys

PUB = "data/published/"

# Cities whose station is not the one of the same name at level 1 (data/published/cbed/README.md).
STATION_OVERRIDES = {
    "上海": "58367",  # 徐家汇, the city's level-1 station
    "深圳": "59289",  # no 深圳 station; 东莞
    "重庆": "57517",  # 沙坪坝 has no winter row; 江津
    "成都": "56187",  # 温江
    "兰州": "52983",  # 兰州 52889 has no winter row; 榆中
    "洛阳": "57071",  # 孟津
    "宁波": "58562",  # 鄞州
    "赣州": "57993",  # 赣县
    "石家庄": "53785",  # no 石家庄 station with data; 柏乡
}
# Stations whose data is out of line with their neighbours.
SUSPECT = {
    "57131": "该站数据与邻站（武功、秦都）不一致",
}
FAR_KM = 50.0
HIGH_M = 100.0

ZONE_SOURCE = ("GB 50189-2015 表3.1.2 (OCR, github Chenz9/building-code-kg@64fbc5ba2cd3 "
               "standards/GB50189-2015.yaml)")
STATION_SOURCE = ("CBED (XAUAT), github buildingdata/CBED-portal@3ec863bf sql/tdocb.sql + "
                  "sql/station.sql, GPL-3.0")


def distance_km(lat1, lon1, lat2, lon2):
    p1, p2 = math.radians(lat1), math.radians(lat2)
    dp, dl = p2 - p1, math.radians(lon2 - lon1)
    a = math.sin(dp / 2) ** 2 + math.cos(p1) * math.cos(p2) * math.sin(dl / 2) ** 2
    return 2 * 6371.0 * math.asin(math.sqrt(a))


def main():
    cities = [r for r in csv.reader(l for l in open("data/cities.csv", encoding="utf-8")
                                    if not l.startswith("#"))]
    header, cities = cities[0], cities[1:]
    stations = {r["station_id"]: r for r in csv.DictReader(open(PUB + "cbed/stations.csv", encoding="utf-8"))}
    winter = {r["station_id"]: r for r in csv.DictReader(open(PUB + "cbed/winter-design.csv", encoding="utf-8"))}
    zones = {r["name"]: r for r in csv.DictReader(open(PUB + "code-2016/cities-zone.csv", encoding="utf-8"))}

    out = csv.writer(sys.stdout, lineterminator="\n")
    print("# Climate zone and CBED weather station of each city of cities.csv; made by "
          "tools/make-city-climate.py from data/published/ (see data/SOURCES.md).")
    print("# zone: first-level zone of GB 50189-2015 table 3.1.2. HDD18, CDD26 (K*d), t_w and "
          "te_min (deg C), heating_mean (deg C), heating_days, heating_rh (%): the station's "
          "figures as CBED gives them (empty: none). distance_km, altitude_diff_m: station "
          "against the city's point in cities.csv. altitude_m: the city's, from cities.csv. flag: why the station is far or doubtful.")
    out.writerow(["name", "zone", "station_id", "station", "distance_km", "altitude_diff_m",
                  "HDD18", "CDD26", "t_w", "te_min", "heating_mean", "heating_days",
                  "heating_rh", "flag", "confidence", "zone_source", "station_source", "altitude_m"])
    for row in cities:
        name, lat, lon, elev = row[0], float(row[1]), float(row[2]), float(row[3])
        sid = STATION_OVERRIDES.get(name)
        if sid is None:
            for s in stations.values():
                if s["level"] == "1" and s["name"].startswith(name) and s["station_id"] in winter:
                    sid = s["station_id"]
                    break
        if sid is None:
            best = None
            for s in stations.values():
                if s["station_id"] not in winter:
                    continue
                d = distance_km(lat, lon, float(s["latitude"]), float(s["longitude"]))
                if best is None or d < best[0]:
                    best = (d, s["station_id"])
            sid = best[1]
        s, w = stations[sid], winter[sid]
        d = distance_km(lat, lon, float(s["latitude"]), float(s["longitude"]))
        dz = float(s["altitude_m"]) - elev
        flags = []
        if d > FAR_KM:
            flags.append("站点较远")
        if abs(dz) > HIGH_M:
            flags.append("站点高差 %+.0f m" % dz)
        if sid in SUSPECT:
            flags.append(SUSPECT[sid])
        heating_days = int(float(w["z_d"] or 0))
        has_heating = heating_days > 0
        out.writerow([
            name, zones[name]["zone_level1"], sid, s["name"], "%.1f" % d, "%.0f" % dz,
            w["HDD18"], w["CDD26"], "%.1f" % float(w["t_w"]), "%.1f" % float(w["t_min_dmt"]),
            ("%.2f" % float(w["heating_mt"])) if has_heating else "",
            str(heating_days) if has_heating else "",
            ("%.0f" % float(w["w_eave"])) if has_heating else "",
            "；".join(flags), "doubtful" if flags else "inferred", ZONE_SOURCE, STATION_SOURCE, "%.1f" % elev
        ])


if __name__ == "__main__":
    main()
