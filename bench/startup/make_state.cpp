// Makes a full day's state for the start-up measurement:
//   quantrel_startup_state DATA_FOLDER SETTINGS_FILE

#include "DayOfState.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

// Requires exactly two arguments (exit status 2 otherwise), selects Qt's offscreen platform unless
// QT_QPA_PLATFORM is already set, then writes a full day's state with MakeDayOfState and exits 0
// on success, or 1 after a message.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER SETTINGS_FILE\n", argv[0]);
        return 2;
    }
    if (!std::getenv("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool made = quantrel::bench::MakeDayOfState(QString::fromLocal8Bit(argv[1]),
                                                      QString::fromLocal8Bit(argv[2]));
    if (!made)
        std::fprintf(stderr, "quantrel_startup_state: the state could not be written\n");
    return made ? 0 : 1;
}
