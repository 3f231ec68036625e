// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace brelvix::cli {

// Standard output as the tool writes it: in whole lines, every write checked. A script
// reads the exit status, so an answer that did not reach the output must not pass for one,
// and a line cut inside a number must not stay behind looking like an answer.
//
// Writes go straight to the file's descriptor (a stream without one, as the tests use, is
// written and flushed through stdio), so that the tool knows how many bytes arrived. After a
// failed write nothing more is written; on a regular file the cut line is removed again.
class TOutput {
public:
    explicit TOutput(std::FILE* file);
    TOutput(const TOutput&) = delete;
    TOutput& operator=(const TOutput&) = delete;

    // Appends bytes of the line being written.
    void Append(std::string_view bytes) { buffer_.append(bytes); }
    std::string& Buffer() { return buffer_; }
    // Ends the line: a newline, and the input line it answers (0 outside a batch).
    void EndLine(long answersLine);

    // Writes what is buffered; false once any write has failed.
    bool Flush();
    bool Failed() const { return error_ != 0; }
    // What went wrong, for standard error: "cannot write the output: No space left on
    // device; ..." with what stands in the output now.
    std::string FailureMessage() const;

private:
    void WriteOut();
    void Cut(std::size_t written);

    std::FILE* file_;
    int descriptor_;
    std::string buffer_;
    // Where each buffered line ends, and the input line it answers.
    struct TLineEnd {
        std::size_t end;
        long answers;
    };
    std::vector<TLineEnd> lineEnds_;
    long lastWholeLine_ = 0; // the input line the last whole line written answers
    bool anyWholeLine_ = false;
    int error_ = 0;
    bool cutBack_ = false; // a cut line was removed from a regular file
    bool cutLeft_ = false; // a cut line stands in a pipe or device
};

} // namespace brelvix::cli
