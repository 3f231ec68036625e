// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/MemoryHeadroom.h"

#include "platform/ProcessMemory.h"

#include <QFile>
#include <QList>
#include <algorithm>
#include <limits>

namespace brelvix {

namespace {

// Estimates how many bytes this process may still take, from its address space limit, its cgroups
// and the memory the system reports as available. CurrentMemoryLimits gathers the three figures,
// and MemoryHeadroom takes the smallest. A figure that cannot be found is nullopt and does not
// count: an unreadable file yields empty text, which holds no number.
QByteArray ReadSmallFile(const QByteArray& path) {
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

std::optional<std::uint64_t> NumberIn(const QByteArray& text) {
    bool ok = false;
    const std::uint64_t number = text.trimmed().toULongLong(&ok);
    return ok ? std::optional<std::uint64_t>(number) : std::nullopt;
}

std::uint64_t Left(std::uint64_t limit, std::uint64_t used) {
    // The numbers are unsigned, so use above the limit must give 0: 130 used of 100 would
    // otherwise wrap to a huge value.
    return limit > used ? limit - used : 0;
}

std::optional<std::uint64_t> AddressSpaceLeft() {
    const std::optional<std::uint64_t> limit = platform::AddressSpaceLimit();
    if (!limit) {
        return std::nullopt;
    }
    // The first field of statm: the pages of the address space in use.
    const auto pages = NumberIn(ReadSmallFile("/proc/self/statm").split(' ').value(0));
    // With pages of 4096 bytes, 1000 pages take 4096000 off the limit. If the use is unknown, the
    // whole limit counts as left.
    return Left(*limit, pages ? *pages * platform::PageSize() : 0);
}

std::optional<std::uint64_t> CgroupLeft() {
    QByteArray path = CgroupPathOf(ReadSmallFile("/proc/self/cgroup"));
    if (path.isEmpty()) {
        return std::nullopt;
    }
    std::optional<std::uint64_t> left;
    // Every cgroup from this process's up to the root may hold a limit.
    while (true) {
        const QByteArray folder = "/sys/fs/cgroup" + (path == "/" ? QByteArray() : path);
        const auto max = NumberIn(ReadSmallFile(folder + "/memory.max")); // "max": none
        const auto current = NumberIn(ReadSmallFile(folder + "/memory.current"));
        if (max) {
            const std::uint64_t here = Left(*max, current.value_or(0));
            // The tightest cgroup on the way up decides, since memory used here counts against its
            // parents too.
            left = left ? std::min(*left, here) : here;
        }
        // Tested after the reading, so that the topmost folder is looked at as well.
        if (path == "/" || path.isEmpty()) {
            return left;
        }
        // From /a/b this goes to /a and then to /; keeping at least one character preserves the
        // slash that ends the loop.
        path = path.left(std::max<qsizetype>(path.lastIndexOf('/'), 1));
    }
}

} // namespace

std::uint64_t MemoryHeadroom(const TMemoryLimits& limits) {
    // Without any known limit this largest value is returned, meaning no bound.
    std::uint64_t headroom = std::numeric_limits<std::uint64_t>::max();
    for (const auto& limit : {limits.addressSpaceLeft, limits.cgroupLeft, limits.available}) {
        if (limit) {
            headroom = std::min(headroom, *limit);
        }
    }
    return headroom;
}

std::optional<std::uint64_t> AvailableOfMeminfo(const QByteArray& meminfo) {
    for (const QByteArray& line : meminfo.split('\n')) {
        if (line.startsWith("MemAvailable:")) {
            // The padding after the label varies, so blanks are merged first: "MemAvailable:
            // 2048 kB" has 2048 as field 1 and gives 2097152 bytes.
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (const auto kilobytes = NumberIn(fields.value(1))) {
                return *kilobytes * 1024;
            }
        }
    }
    return std::nullopt;
}

QByteArray CgroupPathOf(const QByteArray& cgroupFile) {
    for (const QByteArray& line : cgroupFile.split('\n')) {
        if (line.startsWith("0::/")) {
            // Skipping three characters keeps the slash: "0::/a/b" gives /a/b. Lines of the older
            // cgroup hierarchies start differently and are passed over.
            return line.mid(3).trimmed();
        }
    }
    return {};
}

TMemoryLimits CurrentMemoryLimits() {
    return {AddressSpaceLeft(), CgroupLeft(), AvailableOfMeminfo(ReadSmallFile("/proc/meminfo"))};
}

} // namespace brelvix
