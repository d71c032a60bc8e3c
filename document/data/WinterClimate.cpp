#include "document/data/WinterClimate.h"

#include "document/io/CsvRecords.h"
#include "document/io/InputFile.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <fstream>

namespace zelvin {

namespace {

bool ReadNumber(const std::string& text, double& out) {
    if (text.empty())
        return false;
    const char* first = text.data();
    const char* last = first + text.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last && std::isfinite(out);
}

} // namespace

DataFileStatus WinterClimate::Read(std::istream& in) {
    cities_.clear();
    return ReadCsvRecords(in, "name,", kFileName, [this](const std::vector<std::string>& f) {
        WinterCity city;
        double days = 0, mean = 0;
        bool good = f.size() >= 6 && !f[0].empty() && ReadNumber(f[2], city.heatingTemperature) &&
                    ReadNumber(f[3], city.winterHumidity) && ReadNumber(f[4], days) && days >= 0 &&
                    days <= 366 && days == std::floor(days) && city.winterHumidity > 0 &&
                    city.winterHumidity <= 100;
        if (good && !f[5].empty()) {
            good = ReadNumber(f[5], mean);
            city.heatingMeanTemperature = mean;
        }
        if (!good)
            return false;
        city.name = f[0];
        city.zone = f[1];
        city.heatingDays = static_cast<int>(days);
        if (f.size() > 6)
            city.source = f[6];
        cities_.push_back(std::move(city));
        return true;
    });
}

DataFileStatus WinterClimate::Load(const std::string& path) {
    InputFile file; // a FIFO or a device is refused, never waited on
    if (FileStatus opened = file.Open(path); !opened) {
        cities_.clear();
        DataFileStatus status;
        status.state = DataFileState::missing;
        status.message = file.error() == ENOENT ? "找不到冬季气象数据文件 " + path + "，无法进行冬季验算。"
                                                : opened.message + "，无法进行冬季验算。";
        return status;
    }
    return Read(file.stream());
}

const WinterCity* WinterClimate::Find(const std::string& key) const {
    for (const WinterCity& c : cities_)
        if (c.name == key)
            return &c;
    int position = 0;
    auto [ptr, ec] = std::from_chars(key.data(), key.data() + key.size(), position);
    if (ec == std::errc() && ptr == key.data() + key.size() && !key.empty() && position >= 0 &&
        position < static_cast<int>(cities_.size()))
        return &cities_[static_cast<std::size_t>(position)];
    return nullptr;
}

} // namespace zelvin
