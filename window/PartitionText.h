// The text form of one partition: "{", the parts in decimal separated by ",",
// then "}", with no spaces, as in {4,1,1}.
#pragma once

#include <QString>

#include <cstdint>
#include <span>

QString PartitionLine(std::span<const int32_t> parts);
