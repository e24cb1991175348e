// A benchmark's Qt scratch folder under TMPDIR, removed when the program
// ends: also where the object that holds it is kept to the end on purpose
// (views keep models that live in it) and where a failed setup ends the
// program through rv8bench::abortRun.
#ifndef RV8_BENCH_BENCH_TEMP_H
#define RV8_BENCH_BENCH_TEMP_H

#include <QFile>
#include <QTemporaryDir>

#include "bench_scratch.h"

namespace rv8bench {

class TempDir : public QTemporaryDir {
public:
    TempDir() {
        if (isValid()) detail::removeAtExit(QFile::encodeName(path()).toStdString());
    }
};

}  // namespace rv8bench

#endif
