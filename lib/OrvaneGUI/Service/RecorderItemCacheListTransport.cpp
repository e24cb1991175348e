// The transport half of the recorder file list: commands become host
// requests one at a time, and the board's transport reports finish what the
// last operation started (play after stop, continuation, new recordings).
#include <string.h>

#include <QCoreApplication>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "OrvaneGUI/Service/RecorderItemCacheList.h"
#include "OrvaneGUI/Service/RecorderStatusManager.h"
#include "WMSG/WarningManager.h"
#include "klib/OSSupportTime.h"

namespace ORVANE {

namespace {

const unsigned kRecordFormatField = 3;
// Two codes so a caller can tell the cases apart: the second is returned just for TC_AUTO_REC when
// the song count has reached the limit, the first for the other refusals.
const kerr_t kRecorderRefused = kerr_t(0x80000000);
const kerr_t kRecorderFolderFull = kerr_t(0x80000001);

// TC_AUTO_REC is left out on purpose: at the song limit it gets its own return code, so
// execTransportCommand tests for it separately.
bool isRecordingCommand(uint32_t command) {
    return command == RecorderItemCacheList::TC_REC || command == RecorderItemCacheList::TC_REC_AND_START;
}

}  // namespace

// Turns a name or an index into something execTransportCommand accepts. TC_SMART_PLAY has to be
// resolved here, because the switch over there has no case for it and would ignore it.
kerr_t RecorderItemCacheList::execTransportCommandWithIndex(int command, QString fileName, int index) {
    if (command == TC_PLAY || command == TC_SMART_PLAY) {
        // A play command without a name acts as the play/pause key, so it can also resume a paused
        // song or start a recording from standby.
        if (fileName.isEmpty()) return execTransportCommand(TC_PLAY_OR_PAUSE);
        // The name found by the search is what gets played, not the one passed in. It is copied
        // into a QString before the next call.
        const char* name = searchFileName(fileName, (uint32_t)index, false);
        if (name == nullptr) return kRecorderRefused;
        return execTransportCommand(TC_PLAY, QString::fromUtf8(name));
    }
    // Here the index is a play position, not a row. A negative one is refused because the cast to
    // unsigned would turn it into a huge position.
    if (command == TC_SET_POSITION) return index < 0 ? kRecorderRefused : setPlayPosition((uint32_t)index);
    return execTransportCommand(command);
}

// Checks the gates first, then maps the command and the current transport to one operation. A
// return of 0 means the gates were passed, not that the transport moved: a command that doesn't
// fit the state is dropped, and the result of transportProc is discarded.
kerr_t RecorderItemCacheList::execTransportCommand(int command, QString fileName) {
    if (m_deviceKind != CONNECT_DEVICE_USB_STORAGE) return kRecorderRefused;
    RecPlay::IRecPlayData* d = recData();
    if (d != nullptr && !d->isSearchEnd(nullptr)) return kRecorderRefused;
    const uint32_t songs = getSongFileNum();
    const uint32_t limit = OrvaneProductInfo::getInstance()->songFileMax();
    // Over the limit every command is refused. Exactly at the limit only the recording commands
    // are: with a limit of 200, the 200th file can still be played but no 201st recorded.
    if (songs > limit) return kRecorderRefused;
    if (songs == limit) {
        if (isRecordingCommand((uint32_t)command)) return kRecorderRefused;
        if (command == TC_AUTO_REC) return kRecorderFolderFull;
    }
    if (!isEnabledAccess()) return kRecorderRefused;
    if (d == nullptr) return kRecorderRefused;
    // Transport and recording state are read once, and the cases below decide on these values.
    // Both are needed, since standby is a state of this class while the transport is still
    // stopped.
    const uint32_t t = d->getTransport();
    const bool idle = m_recState == REC_STATE_IDLE;
    const bool stopped = t == RecPlay::TRANSPORT_STOP;
    // The recording rows read the listing again.
    const bool listing = !d->isSearchEnd(nullptr);
    switch (command) {
        case TC_PLAY_OR_PAUSE:
        case TC_PAUSE:
            if (stopped) {
                // Pause on a stopped transport does nothing; only the combined key may start
                // something from here.
                if (command == TC_PAUSE) break;
                if (idle)
                    (void)playSelectedIfSong();
                else if (m_recState == REC_STATE_STANDBY)
                    (void)transportProc(RC_REC_START);
            } else if (t == RecPlay::TRANSPORT_PLAY) {
                (void)transportProc(RC_PAUSE);
            } else if (t == RecPlay::TRANSPORT_REC) {
                (void)transportProc(RC_REC_PAUSE);
            } else if (t == RecPlay::TRANSPORT_PAUSE) {
                (void)transportProc(idle ? RC_RESUME : RC_REC_RESUME);
            }
            break;
        case TC_STOP:
            // A stopped transport may still be in standby. Nothing is asked of the host in that
            // case, so no report will follow, and the state reset and the publishing have to
            // happen right here.
            if (stopped) {
                (void)setRecState(REC_STATE_IDLE);
                if (m_pStatusManager) publishTransport();
            } else {
                (void)transportProc(RC_STOP);
            }
            break;
        case TC_PREV:
            if (idle) (void)transportProc(RC_PREV);
            break;
        case TC_NEXT:
            if (idle) (void)transportProc(RC_NEXT);
            break;
        case TC_REWIND:
            // Seeking needs a song that is playing or paused; a running or paused recording is not
            // idle and is left alone.
            if (!stopped && idle) (void)transportProc(RC_REWIND);
            break;
        case TC_FF:
            if (!stopped && idle) (void)transportProc(RC_FF);
            break;
        case TC_REC:
        case TC_REC_AND_START:
            // A new recording starts only from a full stop. In standby the play key starts it, not
            // a second press of record.
            if (!stopped || !idle) break;
            if (listing)
                (void)confirmStartRecording((TRANSPORT_COMMAND)command);
            else
                (void)transportProc(command == TC_REC ? RC_REC_STANDBY : RC_REC_START);
            break;
        case TC_PLAY_STOPPED:
            if (!stopped) break;
            if (idle)
                (void)playSelectedIfSong();
            else if (m_recState == REC_STATE_STANDBY)
                (void)transportProc(RC_REC_START);
            break;
        case TC_PLAY: {
            // The bytes live in a named local because transportProc gets a bare pointer that must
            // stay valid for the whole call. RC_PLAY_FILE itself deals with a song that is still
            // playing.
            const QByteArray name = fileName.toUtf8();
            (void)transportProc(RC_PLAY_FILE, name.constData());
            break;
        }
        case TC_PLAY_SELECTED:
            if (stopped)
                (void)playSelectedIfSong();
            else
                (void)transportProc(RC_STOP_AND_PLAY_SELECTED);
            break;
        // While recording, this command splits the take: the running file is stopped and a new one
        // begins once the stop is reported. From a stop it simply starts recording, but not from
        // standby.
        case TC_AUTO_REC:
            if (listing) {
                (void)confirmStartRecording(TC_AUTO_REC);
            } else if (stopped) {
                if (idle) (void)transportProc(RC_REC_START);
            } else if (t == RecPlay::TRANSPORT_REC) {
                stopToRestartRecording();
            }
            break;
        default: break;
    }
    return 0;
}

// The order matters. transportProc(RC_STOP) stores RC_STOP as the last command, so the restart
// mark has to be written afterwards or it would be overwritten, and changeTransportEvent would
// treat the report as a plain stop.
void RecorderItemCacheList::stopToRestartRecording() {
    (void)transportProc(RC_STOP);
    // Once the board reports the stop, a new file starts.
    m_recPlayCommand = RC_REC_RESTART;
}

// An invalid selection or a directory gives 0 without touching the transport, so callers can't
// read 0 as "playing".
kerr_t RecorderItemCacheList::playSelectedIfSong() {
    const RecorderItemCache& selected = getSelectedFile();
    if (!selected.isValid() || !selected.isSong()) return 0;
    // A copy: the operation may rebuild the rows.
    const std::string name = selected.fileInfo.name;
    return transportProc(RC_PLAY, name.c_str());
}

kerr_t RecorderItemCacheList::playSelectedFile() {
    (void)playSelectedIfSong();
    return 0;
}

// Starts the recording without asking and without the idle test of execTransportCommand. Commands
// other than the three recording ones are ignored and still return 0.
kerr_t RecorderItemCacheList::startRecording(TRANSPORT_COMMAND command) {
    switch (command) {
        case TC_REC: (void)transportProc(RC_REC_STANDBY); break;
        case TC_REC_AND_START: (void)transportProc(RC_REC_START); break;
        case TC_AUTO_REC: {
            // The transport is read at this moment, since it decides between a fresh start and a
            // split. When it is neither stopped nor recording, nothing happens.
            const uint32_t t = getTransport();
            if (t == RecPlay::TRANSPORT_STOP) {
                (void)transportProc(RC_REC_START);
            } else if (t == RecPlay::TRANSPORT_REC) {
                stopToRestartRecording();
            }
            break;
        }
        default: break;
    }
    return 0;
}

// Starts nothing itself: it opens the confirmation view and hands it the command as an int under
// _RecCommand, so the view's options tell which kind of recording was wanted.
kerr_t RecorderItemCacheList::confirmStartRecording(TRANSPORT_COMMAND command) {
    QMap<QString, QVariant> options;
    options.insert(QStringLiteral("_Mode"), QStringLiteral("warningEditMakingList"));
    options.insert(QStringLiteral("_EditMode"), QStringLiteral("recording"));
    options.insert(QStringLiteral("_RecCommand"), (int)command);
    OrvaneGUISystem* root = nullptr;
    if (QCoreApplication* app = QCoreApplication::instance()) {
        // The search goes by object name through the whole object tree, and a name doesn't
        // guarantee a type, hence the cast and the move to the next match when it fails.
        for (QObject* o : app->findChildren<QObject*>(QStringLiteral("GUISystem"))) {
            root = dynamic_cast<OrvaneGUISystem*>(o);
            if (root != nullptr) break;
        }
    }
    // With no application object or no match, no view is opened and the result is still 0.
    if (root == nullptr) return 0;
    if (root->sendOpenViewEvent(QStringLiteral("View_ConfirmRecorder"), options, true) != 0)
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
    return 0;
}

void RecorderItemCacheList::publishSongAndTransport() {
    if (m_pStatusManager == nullptr) return;
    (void)m_pStatusManager->updateCurrentSong(*this);
    (void)m_pStatusManager->updateTransport(*this);
}

// Unlike publishSongAndTransport this also emits transportProcEnd, which marks the end of a
// command issued here. changeTransportEvent uses the plain version for reports from the board.
void RecorderItemCacheList::publishTransport() {
    if (m_pStatusManager == nullptr) return;
    publishSongAndTransport();
    emit transportProcEnd();
}

// Remembers the command for the later stop report, where changeTransportEvent and continuePlayback
// read it to pick the next step. It is stored before publishing, so slots on transportProcEnd
// already find it in place.
kerr_t RecorderItemCacheList::endTransportProc(RECPLAY_COMMAND command) {
    m_recPlayCommand = command;
    publishTransport();
    return 0;
}

// Puts the state back to idle and warns, but doesn't publish; a caller that wants the display
// refreshed calls publishTransport afterwards.
kerr_t RecorderItemCacheList::failRecording() {
    (void)setRecState(REC_STATE_IDLE);
    (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
    return kRecorderRefused;
}

// Sends at most one request to the host per call. m_waitingReply is set only after the host
// accepts, so a failed request doesn't block the next command, and while a reply is due further
// operations are refused. Multi-step operations therefore send only their stop here and leave the
// rest to the stop report.
kerr_t RecorderItemCacheList::transportProc(RECPLAY_COMMAND command, const char* fileName) {
    if (m_waitingReply != WAIT_REPLY_NONE) return kRecorderRefused;
    RecPlay::ExclusiveRecPlayHost* h = host();
    RecPlay::IRecPlayData* d = recData();
    if (h == nullptr || d == nullptr) return kRecorderRefused;
    const QString name = fileName ? QString::fromUtf8(fileName) : QString();
    switch (command) {
        case RC_STOP:
        case RC_STOP_AND_PLAY_SELECTED:
            // Cleared before the request, so the end of this song isn't taken for a cue to play
            // the next one. For RC_STOP_AND_PLAY_SELECTED the selected song is started by
            // changeTransportEvent instead.
            m_isPlayContinue = false;
            if (!RecPlay::RECPLAY_FAILED(h->requestStop(false))) {
                (void)setRecState(REC_STATE_IDLE);
                m_waitingReply = WAIT_REPLY_STOP;
            }
            return endTransportProc(command);
        case RC_PLAY:
        case RC_CUE:
            if (!RecPlay::RECPLAY_FAILED(h->requestPlay(fileName, command == RC_PLAY))) {
                m_playFileName = name;
                m_waitingReply = WAIT_REPLY_PLAY;
            }
            return endTransportProc(command);
        case RC_PLAY_FILE: {
            RecPlay::IRecPlayData* now = recData();
            if (now == nullptr) return endTransportProc(command);
            const uint32_t t = now->getTransport();
            // The host has to stop first. The wanted name waits in m_nextPlayFileName, and
            // continuePlayback plays it when the stop is reported. m_playFileName keeps the old
            // song until then, since its row must still get its flags cleared.
            if (t == RecPlay::TRANSPORT_PAUSE || t == RecPlay::TRANSPORT_PLAY) {
                // When the stop fails, the last command is left as it was, so the song still
                // playing continues as before at its end.
                if (RecPlay::RECPLAY_FAILED(h->requestStop(false))) {
                    publishTransport();
                    return 0;
                }
                m_nextPlayFileName = name;
                m_waitingReply = WAIT_REPLY_STOP;
                return endTransportProc(command);
            }
            if (t == RecPlay::TRANSPORT_STOP) {
                if (RecPlay::RECPLAY_FAILED(h->requestPlay(fileName, true))) return endTransportProc(command);
                m_playFileName = name;
                m_waitingReply = WAIT_REPLY_PLAY;
                // Stored as RC_PLAY, not RC_PLAY_FILE: at the end of this song continuePlayback
                // should look for the next marked one, not play the name left in
                // m_nextPlayFileName.
                return endTransportProc(RC_PLAY);
            }
            return endTransportProc(command);
        }
        case RC_PAUSE:
        case RC_REC_PAUSE:
            if (!RecPlay::RECPLAY_FAILED(h->requestPause())) m_waitingReply = WAIT_REPLY_PAUSE;
            return endTransportProc(command);
        case RC_RESUME:
            // Resuming passes no name, and m_playFileName stays as it is because the song doesn't
            // change.
            if (!RecPlay::RECPLAY_FAILED(h->requestPlay(nullptr, true))) m_waitingReply = WAIT_REPLY_PLAY;
            return endTransportProc(command);
        case RC_REC_START:
        case RC_REC_RESUME: return recordingProc(command);
        // Standby exists only in this class: no host request is made and no reply awaited. The
        // transport stays stopped until a play command starts the recording.
        case RC_REC_STANDBY:
            m_isPlayContinue = false;
            (void)setRecState(REC_STATE_STANDBY);
            return endTransportProc(command);
        case RC_NEXT: {
            const RecorderItemCache* next = getNextMarkedSong(m_playFileName, nextSearchPlayMode(), true);
            // Without a next song the current one plays on. The last command isn't replaced, so
            // its normal end is still handled by the play mode.
            if (next == nullptr) {
                publishTransport();
                return 0;
            }
            const uint32_t t = d->getTransport();
            if (t == RecPlay::TRANSPORT_PAUSE || t == RecPlay::TRANSPORT_PLAY) {
                if (!RecPlay::RECPLAY_FAILED(h->requestStop(false))) m_waitingReply = WAIT_REPLY_STOP;
                // The stop report brings the second half: continuePlayback searches again and
                // plays the song, or only cues it if the transport was paused.
                return endTransportProc(t == RecPlay::TRANSPORT_PAUSE ? RC_NEXT_CUE : RC_NEXT);
            }
            // When stopped, the key only moves the selection.
            if (t == RecPlay::TRANSPORT_STOP) {
                const std::string nextName = next->fileInfo.name;
                (void)changeSelectFile(nextName.c_str());
            }
            return endTransportProc(command);
        }
        case RC_PREV: {
            uint32_t position = 0, length = 0;
            if (RecPlay::RECPLAY_FAILED(d->getSongPosition(position, length))) {
                publishTransport();
                return 0;
            }
            const RecorderItemCache* prev = getNextMarkedSong(m_playFileName, nextSearchPlayMode(), false);
            const uint32_t t = d->getTransport();
            if (t == RecPlay::TRANSPORT_PAUSE || t == RecPlay::TRANSPORT_PLAY) {
                const bool paused = t == RecPlay::TRANSPORT_PAUSE;
                // Past the start of a song the key goes back to its beginning; only at position 0
                // does it go to the previous one. At position 12 while paused this gives
                // RC_RESTART_CUE, at 0 it gives RC_PREV_CUE.
                const RECPLAY_COMMAND then = position != 0 ? (paused ? RC_RESTART_CUE : RC_RESTART)
                                                           : (paused ? RC_PREV_CUE : RC_PREV);
                // A restart needs no previous song, so the missing one matters only at position 0.
                // There the transport is left running.
                if ((position != 0 || prev != nullptr) && !RecPlay::RECPLAY_FAILED(h->requestStop(false)))
                    m_waitingReply = WAIT_REPLY_STOP;
                return endTransportProc(then);
            }
            if (t == RecPlay::TRANSPORT_STOP && prev != nullptr) {
                const std::string prevName = prev->fileInfo.name;
                (void)changeSelectFile(prevName.c_str());
            }
            return endTransportProc(command);
        }
        case RC_REWIND: {
            uint32_t position = 0, length = 0;
            // Two units back, held at 0 because the position is unsigned: 5 becomes 3, while 1
            // becomes 0 instead of wrapping round.
            if (!RecPlay::RECPLAY_FAILED(d->getSongPosition(position, length)) &&
                !RecPlay::RECPLAY_FAILED(h->requestChangePosition(position > 1 ? position - 2 : 0)))
                m_waitingReply = WAIT_REPLY_POSITION;
            return endTransportProc(command);
        }
        case RC_FF: {
            uint32_t position = 0, length = 0;
            if (!RecPlay::RECPLAY_FAILED(d->getSongPosition(position, length))) {
                // With a length of 0 or 1 there is nowhere to go, and length - 2 below would wrap
                // to a huge number.
                if (length < 2) return 0;
                // Two units forward, but not beyond length - 1. With a length of 10, position 7
                // goes to 9, and 8 or 9 also end at 9.
                if (!RecPlay::RECPLAY_FAILED(
                        h->requestChangePosition(position < length - 2 ? position + 2 : length - 1)))
                    m_waitingReply = WAIT_REPLY_POSITION;
            }
            return endTransportProc(command);
        }
        default: return endTransportProc(command);
    }
}

// Precondition: the caller has checked host and data for null, as transportProc does, because
// neither is tested again here. The state is set to starting first, so each failure below has to
// take it back through failRecording.
kerr_t RecorderItemCacheList::recordingProc(RECPLAY_COMMAND command) {
    RecPlay::ExclusiveRecPlayHost* h = host();
    RecPlay::IRecPlayData* d = recData();
    (void)setRecState(REC_STATE_STARTING);
    unsigned year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    (void)OSSUPPORT::GetLocalDateTime(&year, &month, &day, nullptr, &hour, &minute, &second);
    MMSFUNC::MMSAddress formatAddress(&m_Collection, kRecordFormatField, "Setup", "Recorder/Record/Format");
    const KVariant format = formatAddress.getValue();
    // Without a format there is nothing to record in: the failure path, so
    // the record key does not stay in its starting state.
    if (!format.isValid() || format.toString() == nullptr) {
        (void)failRecording();
        publishTransport();
        return kRecorderRefused;
    }
    // Zeroed first because the result of the lookup is ignored. The null extension of an unfilled
    // row is replaced by an empty string further down.
    RecPlay::FORMATTABLE row = {};
    (void)d->getRecorderFormat(QString::fromUtf8(format.toString()), row);
    const bool mp3 = row.kind == RecPlay::RECPLAY_FILE_MP3;
    // A resumed recording goes on in the same file, so it needs no name or metadata, and
    // m_playFileName and m_isRecFileStatusSet keep their values.
    if (command == RC_REC_RESUME) {
        const uint32_t r = mp3 ? h->requestRecMp3() : h->requestRecPcm();
        if (RecPlay::RECPLAY_FAILED(r)) return failRecording();
        return endTransportProc(command);
    }
    // Zero padding keeps the fields at fixed width: a four-digit year gives 15 characters. Two
    // recordings begun in the same second get the same base, which makeUndupicateFileName then
    // tells apart.
    const QString base = QString::asprintf("%u%02u%02u_%02u%02u%02u", year, month, day, hour, minute, second);
    QString fileName;
    if (makeUndupicateFileName(base, QString::fromLatin1(row.extension ? row.extension : ""), fileName) != 0) {
        (void)failRecording();
        publishTransport();
        return kRecorderRefused;
    }
    RecPlay::PcmOptMetaData texts = {};
    const QByteArray baseText = base.toLocal8Bit();
    // The copy is cut to the size of the field, and the bytes after a shorter text stay zero from
    // the initializer.
    memcpy(texts.firstText, baseText.constData(), std::min<size_t>(baseText.size(), sizeof texts.firstText));
    const RecPlay::TimeInfo time = {(uint16_t)year, (uint8_t)month,  (uint8_t)day, (uint8_t)hour,
                                    (uint8_t)minute, (uint8_t)second, 0};
    const QByteArray name = fileName.toLocal8Bit();
    uint32_t r;
    // The same quality column means different things by kind: a bit rate index for MP3, bits per
    // sample for PCM.
    if (mp3) {
        RecPlay::Mp3MetaData meta = {};
        meta.channels = 2;
        meta.samplingFrequency = row.samplingFrequency;
        meta.bitRateIndex = row.quality;
        r = h->requestRecMp3(name.constData(), meta, texts, time);
    } else {
        RecPlay::PcmMetaData meta = {};
        meta.channels = 2;
        meta.samplingFrequency = row.samplingFrequency;
        meta.bitsPerSample = row.quality;
        r = h->requestRecPcm(name.constData(), meta, texts, time);
    }
    if (RecPlay::RECPLAY_FAILED(r)) {
        (void)failRecording();
        publishTransport();
        return kRecorderRefused;
    }
    // Set only once the host has accepted. The name lets changeTransportEvent find the new row,
    // and the cleared flag makes the first recording report reload the list, in which this file
    // isn't known yet.
    m_playFileName = fileName;
    m_isRecFileStatusSet = false;
    m_waitingReply = mp3 ? WAIT_REPLY_REC_MP3 : WAIT_REPLY_REC_PCM;
    return endTransportProc(command);
}

// Tries the plain name, then numbers from 2: with "take" and "wav" it goes take.wav, take(2).wav,
// take(3).wav. fileName is written only on success. The base must not contain a percent marker
// such as %1, since it passes through QString::arg.
kerr_t RecorderItemCacheList::makeUndupicateFileName(const QString& base, const QString& extension,
                                                     QString& fileName) const {
    QString candidate = base + QLatin1Char('.') + extension;
    // Each taken candidate is a listed row, so the search ends within the list.
    for (uint32_t counter = 2; getFileIndex(candidate) >= 0; ++counter) {
        // Stops before the counter can wrap to 0 and try the same names again.
        if (counter == 0xFFFFFFFFu) return kRecorderRefused;
        candidate = QStringLiteral("%1(%2)").arg(base).arg(counter) + QLatin1Char('.') + extension;
    }
    fileName = candidate;
    return 0;
}

// Finds the check-marked row after or before the current one, starting from the selection when no
// current name is given. The result points into the list, so callers copy the name before anything
// that may rebuild the rows.
const RecorderItemCache* RecorderItemCacheList::getNextMarkedSong(const QString& current, PLAY_MODE mode,
                                                                  bool forward) const {
    // Single play never has a successor; this is what ends playback after one song.
    if (mode == PLAY_MODE_SINGLE) return nullptr;
    int start = -1;
    if (!current.isEmpty()) {
        start = getFileIndex(current);
    } else {
        uint32_t selected = NoneSelected;
        (void)getSelected(selected);
        if (selected != NoneSelected) start = (int)selected;
    }
    if (start < 0) return nullptr;
    // Repeating one song ignores both the check mark and the direction.
    if (mode == PLAY_MODE_REPEAT_SINGLE) return &(*this)[start];
    const int n = (int)size();
    auto marked = [this](int i) { return ((*this)[i].fileInfo.userFlag & USER_FLAG_CHECK_MARK) != 0; };
    const int step = forward ? 1 : -1;
    // Without repeat the search ends at the edge of the list, and the starting row itself is not
    // considered.
    if (mode == PLAY_MODE_ALL) {
        for (int i = start + step; i >= 0 && i < n; i += step)
            if (marked(i)) return &(*this)[i];
        return nullptr;
    }
    // The wrap-around search reaches the starting row last, at k = n, so a lone marked song
    // follows itself. The extra + n is needed going backward, where C++ gives a negative
    // remainder: with n = 5, start = 1 and k = 3, -2 becomes row 3.
    for (int k = 1; k <= n; ++k) {
        const int i = ((start + step * k) % n + n) % n;
        if (marked(i)) return &(*this)[i];
    }
    return nullptr;
}

// Read from the setting on each call, so a mode changed during a song already counts when that
// song ends.
RecorderItemCacheList::PLAY_MODE RecorderItemCacheList::getPlayMode() const {
    MMSFUNC::MMSAddress mode;
    return (PLAY_MODE)bindPlaybackMode(mode)->getValue().toUInt32();
}

kerr_t RecorderItemCacheList::incPlayMode() {
    uint32_t mode = getPlayMode() + 1;
    // Past the last mode the cycle starts again at single play.
    if (mode > PLAY_MODE_REPEAT_ALL) mode = PLAY_MODE_SINGLE;
    MMSFUNC::MMSAddress address;
    (void)bindPlaybackMode(address)->setValue(KVariant(mode), 0, 1, 0, 0, 0);
    return 0;
}

// The mode for the next and previous keys. Single and repeat-single count as "all", otherwise the
// keys could not leave the current song. continuePlayback maps the modes the same way, so the
// search after the stop follows the same rule as the one before it.
RecorderItemCacheList::PLAY_MODE RecorderItemCacheList::nextSearchPlayMode() const {
    RecPlay::IRecPlayData* d = recData();
    if (d == nullptr) return PLAY_MODE_ALL;
    const uint32_t t = d->getTransport();
    if (t != RecPlay::TRANSPORT_PLAY && t != RecPlay::TRANSPORT_PAUSE) return PLAY_MODE_ALL;
    return getPlayMode() == PLAY_MODE_REPEAT_ALL ? PLAY_MODE_REPEAT_ALL : PLAY_MODE_ALL;
}

kerr_t RecorderItemCacheList::getPlayPosition(uint32_t& position, uint32_t& length) const {
    RecPlay::IRecPlayData* d = recData();
    if (d == nullptr) return kRecorderRefused;
    return RecPlay::RECPLAY_FAILED(d->getSongPosition(position, length)) ? kRecorderRefused : 0;
}

// Works only while paused and with no reply due. The last command is left alone, so what happens
// after the next stop doesn't change.
kerr_t RecorderItemCacheList::setPlayPosition(uint32_t position) {
    RecPlay::IRecPlayData* d = recData();
    RecPlay::ExclusiveRecPlayHost* h = host();
    if (m_waitingReply != WAIT_REPLY_NONE || d == nullptr || h == nullptr ||
        d->getTransport() != RecPlay::TRANSPORT_PAUSE)
        return kRecorderRefused;
    return RecPlay::RECPLAY_FAILED(h->requestChangePosition(position)) ? kRecorderRefused : 0;
}

kerr_t RecorderItemCacheList::updatePlayPosition() {
    return m_pStatusManager ? m_pStatusManager->updatePlayPosition(*this) : 0;
}

uint32_t RecorderItemCacheList::getTransport() const {
    RecPlay::IRecPlayData* d = recData();
    return d ? (uint32_t)d->getTransport() : kNoTransport;
}

uint32_t RecorderItemCacheList::getTransportFactor() const {
    RecPlay::IRecPlayData* d = recData();
    // Without data this gives a nonzero factor, the kind that continuePlayback treats as the end
    // of playback.
    return d ? d->getTransportFactor() : 2;
}

// The short stop between two songs doesn't count as stopped, because m_isPlayContinue is still set
// there; nor does standby. Without data the answer is true.
bool RecorderItemCacheList::isRecorderStopping() const {
    const uint32_t t = getTransport();
    if (t == kNoTransport) return true;
    return t == RecPlay::TRANSPORT_STOP && m_recState == REC_STATE_IDLE && !m_isPlayContinue;
}

// Emits on each call, even if the state is unchanged. Only standby turns the blinking on; each
// other state turns it off.
kerr_t RecorderItemCacheList::setRecState(REC_STATE state) {
    m_recState = state;
    emit blinkRecPrepare(state == REC_STATE_STANDBY);
    return 0;
}

// Brings the file being recorded into the list and flags it. The row is looked up after reload and
// sort, since both can move it. False means it isn't listed yet, and changeTransportEvent then
// tries again on the next recording report.
bool RecorderItemCacheList::setRecFileStatus() {
    (void)reload(getCurrentDirPath());
    (void)sort();
    const int at = m_playFileName.isEmpty() ? -1 : getFileIndex(m_playFileName);
    if (at < 0) return false;
    RecorderItemCache& item = (*this)[at];
    writeUserFlag(item, (item.fileInfo.userFlag & ~(uint32_t)USER_FLAG_TRANSPORT) | 2u);
    if (m_pStatusManager) (void)m_pStatusManager->updateSongList(*this);
    emit recFileGenerated();
    return true;
}

kerr_t RecorderItemCacheList::updateCurrentSongRecordStatusManager() {
    if (m_pStatusManager == nullptr) return kRecorderRefused;
    publishTransport();
    return 0;
}

bool RecorderItemCacheList::isEnabledAccess() const {
    return OrvaneGUIHelper::isEnabledAccess(OrvaneGUIHelper::ACCESS_RECORDER);
}

// Acts on a chosen row: a directory is opened, the current song toggles between play and pause,
// another song replaces it.
kerr_t RecorderItemCacheList::selectFile(uint32_t index) {
    if (index >= size()) return kRecorderRefused;
    RecPlay::IRecPlayData* d = recData();
    if (d != nullptr && d->getSongFileNum(nullptr) > OrvaneProductInfo::getInstance()->songFileMax()) return 0;
    // While a recording is being prepared, a choice in the list is ignored without an error.
    if (m_recState == REC_STATE_STANDBY || m_recState == REC_STATE_STARTING) return 0;
    if (!isEnabledAccess()) {
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
        return kRecorderRefused;
    }
    const std::string name = (*this)[index].fileInfo.name;
    if ((*this)[index].isDirectory()) return changeDirectory(name.c_str());
    const uint32_t t = getTransport();
    const int current = m_playFileName.isEmpty() ? -1 : getFileIndex(m_playFileName);
    const bool idle = m_recState == REC_STATE_IDLE;
    // With no current file in the list, the row is treated like the current one, so a stopped
    // transport plays it and a running one is paused.
    if (current < 0 || current == (int)index) {
        if (t == RecPlay::TRANSPORT_STOP)
            (void)transportProc(RC_PLAY, name.c_str());
        else if (t == RecPlay::TRANSPORT_PAUSE)
            (void)transportProc(idle ? RC_RESUME : RC_REC_RESUME);
        else
            (void)transportProc(idle ? RC_PAUSE : RC_REC_PAUSE);
        return 0;
    }
    // A running or paused recording is not broken off by choosing another file.
    if (m_recState == REC_STATE_RECORDING || m_recState == REC_STATE_PAUSE) return 0;
    // A busy transport must stop first. What plays after the stop report is the row selected at
    // that time, not this index, so the selection has to be on this row.
    if (t == RecPlay::TRANSPORT_STOP)
        (void)transportProc(RC_PLAY, name.c_str());
    else
        (void)transportProc(RC_STOP_AND_PLAY_SELECTED);
    return 0;
}

// The row is only checked for range; pause or resume applies to whatever the transport holds. A
// recording state other than idle picks the recording variants.
kerr_t RecorderItemCacheList::playFile(uint32_t index) {
    if (index >= size()) return kRecorderRefused;
    const bool idle = m_recState == REC_STATE_IDLE;
    if (getTransport() == RecPlay::TRANSPORT_PAUSE)
        (void)transportProc(idle ? RC_RESUME : RC_REC_RESUME);
    else
        (void)transportProc(idle ? RC_PAUSE : RC_REC_PAUSE);
    return 0;
}

kerr_t RecorderItemCacheList::changeSelectFile(const char* name) {
    const int at = getFileIndex(QString::fromUtf8(name ? name : ""));
    if (at < 0) return kRecorderRefused;
    bool isSetSelected = false;
    // A slot can take over the selection and say so through the flag. The flag is tested right
    // after the emit, so such a slot must run directly, not through a queued connection.
    emit changeSelectedFile(at, isSetSelected);
    if (!isSetSelected) (void)setSelected((uint32_t)at);
    return 0;
}

// Runs on a stop report and turns the last command into the next operation. Only a transport
// factor of 0 continues; otherwise the continuation flag is dropped and the stop is final.
void RecorderItemCacheList::continuePlayback() {
    RecPlay::IRecPlayData* d = recData();
    if (d == nullptr || d->getTransportFactor() != 0) {
        m_isPlayContinue = false;
        return;
    }
    const PLAY_MODE mode = getPlayMode();
    const PLAY_MODE manual = mode == PLAY_MODE_REPEAT_ALL ? PLAY_MODE_REPEAT_ALL : PLAY_MODE_ALL;
    // Ends the continuation when no song follows. The name is copied first because next points
    // into rows that the operation may rebuild.
    auto follow = [this](const RecorderItemCache* next, RECPLAY_COMMAND how) {
        if (next == nullptr) {
            m_isPlayContinue = false;
            return;
        }
        const std::string name = next->fileInfo.name;
        (void)transportProc(how, name.c_str());
    };
    switch (m_recPlayCommand) {
        case RC_PLAY:
        // The song ended by itself, so the user's play mode decides: single stops here,
        // repeat-single plays the same file again. The key commands below use the manual mode
        // instead.
        case RC_RESUME: follow(getNextMarkedSong(m_playFileName, mode, true), RC_PLAY); break;
        case RC_PLAY_FILE: {
            const QByteArray name = m_nextPlayFileName.toUtf8();
            (void)transportProc(RC_PLAY, name.constData());
            break;
        }
        case RC_NEXT: follow(getNextMarkedSong(m_playFileName, manual, true), RC_PLAY); break;
        case RC_NEXT_CUE: follow(getNextMarkedSong(m_playFileName, manual, true), RC_CUE); break;
        case RC_PREV: follow(getNextMarkedSong(m_playFileName, manual, false), RC_PLAY); break;
        case RC_PREV_CUE: follow(getNextMarkedSong(m_playFileName, manual, false), RC_CUE); break;
        case RC_RESTART:
        case RC_RESTART_CUE: {
            const QByteArray name = m_playFileName.toUtf8();
            (void)transportProc(m_recPlayCommand == RC_RESTART ? RC_PLAY : RC_CUE, name.constData());
            break;
        }
        default: break;
    }
}

// Handles a transport report: updates the flags of the current row and the recording state, then
// starts what the last command left open. Those follow-ups go through transportProc, so
// m_waitingReply must already be back to WAIT_REPLY_NONE or they are refused.
kerr_t RecorderItemCacheList::changeTransportEvent() {
    const uint32_t t = getTransport();
    // Done before the row lookup, because a newly recorded file has no row until the list is
    // reloaded. Once it succeeds, later reports skip the reload.
    if (t == RecPlay::TRANSPORT_REC && !m_isRecFileStatusSet) m_isRecFileStatusSet = setRecFileStatus();
    const int at = m_playFileName.isEmpty() ? -1 : getFileIndex(m_playFileName);
    if (at < 0) return 0;
    // Values above TRANSPORT_PAUSE must not enter the switch, whose default case is the stop
    // handling.
    if (t <= RecPlay::TRANSPORT_PAUSE) {
        RecorderItemCache& item = (*this)[at];
        const uint32_t others = item.fileInfo.userFlag & ~(uint32_t)USER_FLAG_TRANSPORT;
        switch (t) {
            case RecPlay::TRANSPORT_PLAY:
                writeUserFlag(item, others | 1u);
                // From here on, a stop that was not asked for with a stop command leads to
                // continuePlayback.
                m_isPlayContinue = true;
                break;
            case RecPlay::TRANSPORT_REC:
                writeUserFlag(item, others | 2u);
                m_recState = REC_STATE_RECORDING;
                emit blinkRecPrepare(false);
                break;
            case RecPlay::TRANSPORT_PAUSE:
                // Adds the pause bit to the present flags, so the play or record bit set earlier
                // remains and shows what was paused.
                writeUserFlag(item, item.fileInfo.userFlag | USER_FLAG_PAUSED);
                if (m_recState == REC_STATE_RECORDING) {
                    m_recState = REC_STATE_PAUSE;
                    emit blinkRecPrepare(false);
                }
                break;
            default:  // TRANSPORT_STOP
                // The flags are cleared before any follow-up starts, as that may rebuild the rows
                // and leave item dangling.
                writeUserFlag(item, others);
                m_recState = REC_STATE_IDLE;
                emit blinkRecPrepare(false);
                // After a real stop there is no current song, so the next and previous keys start
                // from the selected row.
                if (m_recPlayCommand == RC_STOP) {
                    m_playFileName.clear();
                } else if (m_recPlayCommand == RC_STOP_AND_PLAY_SELECTED) {
                    (void)playSelectedIfSong();
                } else if (m_recPlayCommand == RC_REC_RESTART) {
                    (void)transportProc(RC_REC_START);
                } else if (m_isPlayContinue) {
                    continuePlayback();
                }
                break;
        }
    }
    publishSongAndTransport();
    emit changeTransport(t);
    return 0;
}

}  // namespace ORVANE
