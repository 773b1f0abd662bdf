// A folder chooser that tests answer in advance and that records the titles it was shown with.
#pragma once

#include "platform/FolderChooser.h"

#include <QStringList>
#include <deque>

namespace testing_support {

class FakeFolderChooser final : public platform::FolderChooser {
public:
    QString chooseFolder(const QString& title) override {
        titles << title;
        if (answers.empty())
            return {};
        const QString folder = answers.front();
        answers.pop_front();
        return folder;
    }
    // The folders to answer with, in order; nothing chosen once they are used up.
    std::deque<QString> answers;
    QStringList titles;
};

} // namespace testing_support
