// What a database maintenance step came to, and the message the window shows for it.
#pragma once

#include <QString>

struct MaintenanceOutcome {
    enum class Result {
        Nothing,        // stopped before changing anything, with no message (no folder, the answer No)
        Done,           // the step succeeded
        Failed,         // the step failed or was refused; nothing was lost and the connection is open
        ConnectionLost, // the connection could not be opened again: report the database error and quit
    };

    Result result = Result::Nothing;
    // The message to show, empty for none; alert picks the alert picture over the information picture.
    QString message;
    bool alert = false;
    // After a move: the database folder now in use, ending with "/".
    QString folder;

    static MaintenanceOutcome nothing() { return {}; }
    static MaintenanceOutcome done(const QString& message = {}) { return {Result::Done, message, false, {}}; }
    static MaintenanceOutcome failed(const QString& message) { return {Result::Failed, message, true, {}}; }
};
