// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "cli/OutputStream.h"

#include "platform/StandardStreams.h"

#include <cerrno>
#include <cstring>

namespace brelvix::cli {

namespace {

// A batch's lines go out in blocks of about this size.
constexpr std::size_t kBlockSize = 1 << 16;

} // namespace

// A negative descriptor sends all writes through stdio. The reserve is 4096 bytes above the block
// size, so the line that crosses the limit usually fits without a new allocation. Nothing is
// flushed on destruction: the owner must call Flush for the last block.
TOutput::TOutput(std::FILE* file) : file_(file), descriptor_(platform::HandleOf(file)) {
    buffer_.reserve(kBlockSize + 4096);
}

void TOutput::EndLine(long answersLine) {
    buffer_ += '\n';
    // Noted after the newline is added, so a line counts as whole only when its newline has
    // arrived too.
    lineEnds_.push_back({buffer_.size(), answersLine});
    if (buffer_.size() >= kBlockSize) {
        Flush();
    }
}

bool TOutput::Flush() {
    // An error is kept for good, so later calls write nothing and go on returning false.
    if (error_ == 0 && !buffer_.empty()) {
        WriteOut();
    }
    return error_ == 0;
}

void TOutput::WriteOut() {
    std::size_t written = 0;
    if (descriptor_ < 0) {
        written = std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
        if (written != buffer_.size() || std::fflush(file_) != 0) {
            // errno may be 0 here, and an error_ of 0 would pass for success.
            error_ = errno != 0 ? errno : EIO;
        }
    } else {
        // One call may take only part of the bytes, so the rest is offered again. A result of 0
        // counts as a failure, or the loop might never end.
        while (written < buffer_.size()) {
            int error = 0;
            const long long n = platform::WriteSome(descriptor_, buffer_.data() + written,
                                                    buffer_.size() - written, error);
            if (n <= 0) {
                error_ = n < 0 ? error : EIO;
                break;
            }
            written += static_cast<std::size_t>(n);
        }
    }
    if (error_ != 0) {
        Cut(written);
    } else if (!lineEnds_.empty()) {
        lastWholeLine_ = lineEnds_.back().answers;
        anyWholeLine_ = true;
    }
    // The line ends are offsets into this buffer, so both are emptied together.
    buffer_.clear();
    lineEnds_.clear();
}

// A write failed after `written` bytes of the buffer: what arrived of the line after the
// last whole one is removed from a regular file, and named for anything else.
void TOutput::Cut(std::size_t written) {
    std::size_t wholeEnd = 0;
    for (const TLineEnd& line : lineEnds_) {
        // With ends at 10, 25 and 40 and 30 bytes written, the line ending at 25 is the last whole
        // one and 5 bytes are left over.
        if (line.end > written) {
            break;
        }
        wholeEnd = line.end;
        lastWholeLine_ = line.answers;
        anyWholeLine_ = true;
    }
    const std::size_t partial = written - wholeEnd;
    // For a stream without a descriptor neither flag is set, and the message says nothing of a cut
    // line.
    if (partial == 0 || descriptor_ < 0) {
        return;
    }
    if (platform::CutBack(descriptor_, partial)) {
        cutBack_ = true;
    } else {
        cutLeft_ = true;
    }
}

std::string TOutput::FailureMessage() const {
    std::string message = "cannot write the output: ";
    message += std::strerror(error_);
    const bool named = anyWholeLine_ && lastWholeLine_ > 0;
    const std::string line = std::to_string(lastWholeLine_);
    if (cutBack_) {
        message += "; the cut line was removed";
        message += named ? ": the output ends with the answer to line " + line : "";
    } else if (cutLeft_) {
        message += "; the last line is cut";
        message += named ? ": the last whole line is the answer to line " + line : "";
    } else if (named) {
        message += "; the last line written is the answer to line " + line;
    }
    return message;
}

} // namespace brelvix::cli
