// Reading a listed reminder's notes for the alert window.
#include "alerts/AlertNotes.h"

#include "platform/Database.h"

namespace AlertNotes {

Result read(platform::Database& db, qint64 id) {
    Result result;
    platform::Statement st = db.prepare(QStringLiteral("SELECT Notes FROM Oi WHERE ID = ?"));
    if (st.isValid()) {
        st.bind(1, id);
        if (st.next()) {
            result.outcome = Outcome::Read;
            result.text = st.text(0);
            return result;
        }
        // No row and no database error means the ID names no reminder; a row-less step that set an
        // error falls through to Failed instead.
        if (!db.hasError()) {
            result.outcome = Outcome::Missing;
            return result;
        }
    }
    // Reached when prepare failed or the step errored; outcome keeps its default, Failed.
    result.text = QStringLiteral("The notes could not be read: %1").arg(db.errorMessage());
    return result;
}

} // namespace AlertNotes
