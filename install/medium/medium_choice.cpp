#include "install/medium/medium_choice.h"

#include "install/medium/disc_image.h"
#include "install/medium/medium.h"
#include "platform/bounded_look.h"

#include <QCoreApplication>

namespace {
// The window's sentences, which the command line shows in English under a locale that is not
// Chinese (translations/orvek-setup_en.ts); the window never loads that translation.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(MediumChoice)
};

// Why the image at path cannot be read; empty when it can be.
QString imageRefusal(const QString& path) {
    QString why;
    return DiscImage::open(path, &why) ? QString() : why;
}
} // namespace

QString MediumMessages::whereLooked(const MediumSearch& search) {
    const auto named = [&](const QString& folder) {
        // After a folder that did not answer in time (a mount whose server is gone).
        return search.silent.contains(folder) ? folder + Words::tr("（沒有回應）") : folder;
    };
    QString text = Words::tr("找不到遊戲光碟，下列地方都沒有 %1：\n").arg(GameProgram);
    // A folder that did not answer is not looked at again: the look would hang as the first did.
    const QString image =
        search.silent.contains(search.startFolder) ? QString() : Image_Path(search.startFolder);
    text += (!search.fromArgument ? Words::tr("　目前的目錄 %1\n")
             : !image.isEmpty()   ? Words::tr("　指定的光碟映像檔 %1\n")
                                  : Words::tr("　指定的目錄 %1\n"))
                .arg(named(search.startFolder));
    if (search.fromArgument && !image.isEmpty())
        if (const QString why = imageRefusal(image); !why.isEmpty())
            text += Words::tr("　%1\n").arg(why);
    if (!search.mountRoots.isEmpty()) {
        text += Words::tr("　已掛載的光碟及 %1 下的磁碟：")
                    .arg(search.mountRoots.join(Words::tr("、")));
        text += search.mountPoints.isEmpty() ? Words::tr("沒有\n") : QString("\n");
        for (const QString& point : search.mountPoints)
            text += Words::tr("　　%1\n").arg(named(point));
    }
    // A medium used before, now gone silent, is in none of the places above.
    for (const QString& folder : search.silent) {
        if (folder != search.startFolder && !search.mountPoints.contains(folder))
            text += Words::tr("　先前使用的目錄 %1\n").arg(named(folder));
    }
    if (!search.silent.isEmpty())
        text += Words::tr("沒有回應的目錄可能在已斷線的網路磁碟上，已略過。\n");
    return text;
}

QString MediumMessages::chooseFilter() {
    QStringList patterns{GameProgram};
    for (const QString& suffix : ImageSuffixes)
        patterns << "*." + suffix;
    return "遊戲光碟 (" + patterns.join(' ') + ")";
}

QString MediumMessages::notFound(const MediumSearch& search) {
    QStringList suffixes;
    for (const QString& suffix : ImageSuffixes)
        suffixes << "." + suffix;
    return whereLooked(search) + "請按 OK，再選擇遊戲光碟上的 " + GameProgram + " 或光碟映像檔（" +
           suffixes.join("、") + "）。";
}

QString MediumMessages::notAnswering(const QString& folder) {
    return Words::tr("這個地方沒有回應，可能在已斷線的網路磁碟上，無法當作遊戲光碟：\n%1")
        .arg(folder);
}

QString MediumMessages::notAMedium(const QString& folder) {
    if (const QString image = Image_Path(folder); !image.isEmpty()) {
        const QString why = imageRefusal(image);
        return Words::tr("這個檔案不是可以讀取、含有 %1 的光碟映像檔，不是遊戲光碟：\n%2")
                   .arg(GameProgram, folder) +
               (why.isEmpty() ? QString() : "\n" + why);
    }
    return Words::tr("這個目錄沒有 %1，不是遊戲光碟：\n%2").arg(GameProgram, folder);
}

std::optional<QString> Choose_Medium(const MediumSearch& search, MediumAsker& asker,
                                     ErrorBox& errors) {
    if (search.media.size() == 1)
        return search.media.first();
    if (search.media.size() > 1) {
        const std::optional<QString> picked = asker.pickMedium(search.media);
        // Only a medium of the list is taken, whatever the asker hands back.
        if (picked && search.media.contains(*picked))
            return picked;
        return std::nullopt;
    }
    const std::optional<QString> chosen = asker.chooseFolder(MediumMessages::notFound(search));
    if (!chosen)
        return std::nullopt;
    // Looked at within the search's bound: the place answered the chooser, but a mount whose
    // server goes away meanwhile would hold the window for good.
    const LookAnswer holds = Look_Within({*chosen}, Holds_Game).constFirst();
    if (holds != LookAnswer::Yes) {
        errors.show(holds == LookAnswer::Silent ? MediumMessages::notAnswering(*chosen)
                                                : MediumMessages::notAMedium(*chosen));
        return std::nullopt;
    }
    return As_Source_Dir(*chosen);
}
