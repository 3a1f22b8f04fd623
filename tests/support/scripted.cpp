/*
 * Plays scripts in place of modal dialogs: run() finds the queue by the dialog's class name, plays
 * its oldest script on the shown dialog and returns the result the script left.
 */
#include "support/scripted.h"

#include <gtest/gtest.h>

namespace support {

int ScriptedDialogs::run(QDialog& dialog) {
    const QString name = QString::fromLatin1(dialog.metaObject()->className());
    opened.append(name);
    auto it = scripts_.find(name);
    if (it == scripts_.end() || it->empty()) {
        if (rejectUnscripted_) return QDialog::Rejected;
        ADD_FAILURE() << "no script for dialog " << name.toStdString();
        return QDialog::Rejected;
    }
    // Taken off the queue before it plays, so a nested dialog of the same class gets the next
    // script.
    Script s = std::move(it->front());
    it->pop_front();
    // A script that neither accepts nor rejects the dialog counts as a cancel.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    s(dialog);
    const int r = dialog.result();
    dialog.hide();
    return r;
}

bool ScriptedDialogs::allPlayed() const {
    for (const auto& q : scripts_)
        if (!q.empty()) return false;
    return true;
}

}  // namespace support
