/*
 * Fills the message registry: defining a constant stores its text under the address of its code
 * literal and keeps that address as the code to raise. All of it happens during static
 * initialisation, so a static initialiser in another source file may still see a null code here,
 * which formats as "Unknown error.". The numbers in a message fix the order in which callers pass
 * arguments, as Error::formatMessage() fills the lowest one first. Changing a message's
 * placeholders therefore means changing the places that raise its code.
 */
#include "core/ErrorCodes.h"

// One static initialiser per code; the definition order is the registration order.
namespace ErrorCodes {

// Framework (raised by the file and stream functions)
const Error::Code filerr = Error::_registerErrorMessage("filerr", TrString("", "%0"));
// Without a placeholder, arguments are not lost but follow in parentheses: a.png gives "Source not
// found. (a.png)".
const Error::Code opensrcmissing = Error::_registerErrorMessage("opensrcmissing", TrString("ErrorMessage", "Source not found."));
const Error::Code streamcorrupterr = Error::_registerErrorMessage("streamcorrupterr", TrString("", "The data stream has read corrupt data."));
// A Code holding these characters at another address misses the registry, and formatMessage() then
// falls back to the code name with its first letter raised, "Streampastenderr".
const Error::Code streampastenderr = Error::_registerErrorMessage("streampastenderr", TrString("", "The data stream has read past the end of the data."));
const Error::Code streamwriteerr = Error::_registerErrorMessage("streamwriteerr", TrString("", "The data stream cannot write to the underlying device."));
// The plain text shows the argument in full. In the HTML form an absolute path becomes a link that
// shows just its last part, so /data/art reads as art; a path ending in a slash has no last part
// and is shown whole.
const Error::Code savenotfileerr = Error::_registerErrorMessage("savenotfileerr", TrString("ErrorMessage", "Nothing is saved in place of %0: it is not a file but a folder, pipe, socket or device, and it is left as it is."));
// Shell integration (file associations, thumbnail provider, restart, scene location)
const Error::Code findexperr = Error::_registerErrorMessage("findexperr", TrString("ErrorMessage", "Could not find the file manager process: %0"));
// Needs its argument: with an empty list nothing fills the placeholder, and the user reads "Access
// denied: %0".
const Error::Code assoerr = Error::_registerErrorMessage("assoerr", TrString("ErrorMessage", "Access denied: %0"));
const Error::Code assoinsterr = Error::_registerErrorMessage("assoinsterr", TrString("ErrorMessage", "Failed to install file associations for .brw files."));
const Error::Code assouninsterr = Error::_registerErrorMessage("assouninsterr", TrString("ErrorMessage", "Failed to uninstall file associations for .brw files. Running Brimlow as admin might solve this problem."));
const Error::Code openscenelocerr = Error::_registerErrorMessage("openscenelocerr", TrString("ErrorMessage", "Could not open scene location."));
const Error::Code periodicflusherr = Error::_registerErrorMessage("periodicflusherr", TrString("ErrorMessage", "Failed flushing changes to disk."));
// A command line that contains a double quote is not made a link in the HTML form, since isLink()
// refuses such text. It is escaped and shown as it is.
const Error::Code restarterr2 = Error::_registerErrorMessage("restarterr2", TrString("ErrorMessage", "Failed executing command line: %0"));
const Error::Code restarterr = Error::_registerErrorMessage("restarterr", TrString("ErrorMessage", "Failed to restart Brimlow, please restart manually."));
const Error::Code thumbinsterr = Error::_registerErrorMessage("thumbinsterr", TrString("ErrorMessage", "Failed to install thumbnail provider. A reinstall might solve this problem."));
const Error::Code thumbmisserr = Error::_registerErrorMessage("thumbmisserr", TrString("ErrorMessage", "Missing thumbnail handler: %0"));
// A number can be passed as it is, because render() turns it into text: 3 gives "Regsvr returned
// exit code 3."
const Error::Code thumbregerr = Error::_registerErrorMessage("thumbregerr", TrString("ErrorMessage", "Regsvr returned exit code %0."));
const Error::Code thumbuninsterr = Error::_registerErrorMessage("thumbuninsterr", TrString("ErrorMessage", "Failed to uninstall thumbnail provider. A reinstall might solve this problem."));
// Canvas and resources
const Error::Code invalidreserr = Error::_registerErrorMessage("invalidreserr", TrString("ErrorMessage", "Invalid resource."));
const Error::Code addnoteerr = Error::_registerErrorMessage("addnoteerr", TrString("ErrorMessage", "Failed adding note."));
const Error::Code noimgslideshowerr = Error::_registerErrorMessage("noimgslideshowerr", TrString("ErrorMessage", "Not enough images for slideshow."));
const Error::Code openlinkerr = Error::_registerErrorMessage("openlinkerr", TrString("ErrorMessage", "Could not open link."));
// The wording calls for details that name the sources. Built from a list of two errors, toString()
// prints this sentence and then the two messages on lines of their own behind a tab, and the error
// takes the kind of the first.
const Error::Code opensrcerr = Error::_registerErrorMessage("opensrcerr", TrString("ErrorMessage", "Could not open some sources."));
const Error::Code addgrouperr = Error::_registerErrorMessage("addgrouperr", TrString("ErrorMessage", "Failed adding group."));
const Error::Code adddrawerr = Error::_registerErrorMessage("adddrawerr", TrString("ErrorMessage", "Failed adding drawing."));
// Image data, loading and caches
const Error::Code imgdatafileerr = Error::_registerErrorMessage("imgdatafileerr", TrString("ErrorMessage", "Failed loading image from file."));
const Error::Code imgdatafilemissing = Error::_registerErrorMessage("imgdatafilemissing", TrString("ErrorMessage", "File does not exist."));
const Error::Code imgdataemptyerr = Error::_registerErrorMessage("imgdataemptyerr", TrString("ErrorMessage", "Failed loading image from data: Empty image data."));
const Error::Code imgdataemptyimgerr = Error::_registerErrorMessage("imgdataemptyimgerr", TrString("ErrorMessage", "Failed loading image from data: Empty image loaded."));
// The argument is the whole message, and its first letter is raised afterwards. Further arguments
// go into parentheses: "read failed" and a.png give "Read failed (a.png)".
const Error::Code imgdataerr = Error::_registerErrorMessage("imgdataerr", TrString("", "%0"));
const Error::Code imgcutshorterr = Error::_registerErrorMessage("imgcutshorterr", TrString("ErrorMessage", "The image file is cut short: its pixels end before the picture does."));
const Error::Code imgbadheadererr = Error::_registerErrorMessage("imgbadheadererr", TrString("ErrorMessage", "The image file is damaged: its header does not describe a picture that can be read."));
const Error::Code imgunknownkinderr = Error::_registerErrorMessage("imgunknownkinderr", TrString("ErrorMessage", "Unrecognized image format. This kind of file cannot be opened as an image."));
// Takes the width first, then the height: 40000 and 30000 give "The image is too large to load:
// 40000 x 30000 pixels." The digits are not grouped.
const Error::Code imgtoolargeerr = Error::_registerErrorMessage("imgtoolargeerr", TrString("ErrorMessage", "The image is too large to load: %0 x %1 pixels."));
// Needs both numbers, in the same order as imgtoolargeerr. With the width alone the text would
// keep a bare %1 where the height belongs.
const Error::Code imgnoroomerr = Error::_registerErrorMessage("imgnoroomerr", TrString("ErrorMessage", "Other images are being loaded: no room is left for this one now (%0 x %1 pixels). Try again once they are shown."));
const Error::Code imgdataloaderr = Error::_registerErrorMessage("imgdataloaderr", TrString("ErrorMessage", "Failed loading image from %0."));
// The parentheses here belong to the message and enclose the first argument. A second one gets its
// own pair: webp and a.png give "Unrecognized image format. (webp) (a.png)".
const Error::Code imgloadunsupportederr = Error::_registerErrorMessage("imgloadunsupportederr", TrString("ErrorMessage", "Unrecognized image format. (%0)"));
const Error::Code imgsaveerr = Error::_registerErrorMessage("imgsaveerr", TrString("ErrorMessage", "Failed writing %0 to disk."));
// The placeholder stands for the format, while in imgsaveerr above it stands for what is written.
// PNG gives "Failed writing image data to format PNG."; a file name passed after it would follow
// in parentheses.
const Error::Code imgwriteerr = Error::_registerErrorMessage("imgwriteerr", TrString("ErrorMessage", "Failed writing image data to format %0."));
const Error::Code imgfolderloaderr = Error::_registerErrorMessage("imgfolderloaderr", TrString("ErrorMessage", "No images found in folder."));
const Error::Code imgloaderr = Error::_registerErrorMessage("imgloaderr", TrString("ErrorMessage", "Failed opening image."));
const Error::Code imgsloaderr = Error::_registerErrorMessage("imgsloaderr", TrString("ErrorMessage", "Failed opening images."));
// If the first argument is an error text that quotes an address and the second is that address,
// the quoted part is turned into %1 and filled again, in the HTML form as a link. The address is
// then used up and not repeated in parentheses. This needs an exact match, so in HTML an address
// with a character that escaping changes is not found.
const Error::Code networkfetcherr = Error::_registerErrorMessage("networkfetcherr", TrString("", "%0"));
const Error::Code cacheerr = Error::_registerErrorMessage("cacheerr", TrString("ErrorMessage", "Performance mode 'Cache on disk' failed to create a folder to store temporary image data. Falling back to the 'In memory' performance mode."));
const Error::Code cacheinvaliderr = Error::_registerErrorMessage("cacheinvaliderr", TrString("ErrorMessage", "Tried to cache invalid image."));
const Error::Code tmpdirerr = Error::_registerErrorMessage("tmpdirerr", TrString("", "%0"));
// The digit is just part of the name. This is a separate entry with its own literal, and
// cacheinvaliderr keeps its message about images.
const Error::Code cacheinvaliderr2 = Error::_registerErrorMessage("cacheinvaliderr2", TrString("ErrorMessage", "Tried to cache invalid movie."));
const Error::Code cachenotamovie = Error::_registerErrorMessage("cachenotamovie", TrString("ErrorMessage", "File is not a movie."));
const Error::Code cachetoofewframes = Error::_registerErrorMessage("cachetoofewframes", TrString("ErrorMessage", "Movie has too few frames."));
// The argument may be a TrString: message() then shows its translation and toUntranslatedString()
// its source text, because render() picks the form when the error is printed and not when it is
// raised.
const Error::Code missingloaderr = Error::_registerErrorMessage("missingloaderr", TrString("", "%0"));
// Scene files: open, save, recovery, autosave
const Error::Code autosavediscerr = Error::_registerErrorMessage("autosavediscerr", TrString("ErrorMessage", "Failed to discard stale autosaves."));
// Path first, reason second. Arguments are placed by position alone, so swapping them gives
// "Failed to save the log to disk full: a.log" with no error reported.
const Error::Code logsaveerr = Error::_registerErrorMessage("logsaveerr", TrString("ErrorMessage", "Failed to save the log to %0: %1"));
const Error::Code forceloadcompleteerr = Error::_registerErrorMessage("forceloadcompleteerr", TrString("ErrorMessage", "Could not recover any images."));
const Error::Code forceloaderr = Error::_registerErrorMessage("forceloaderr", TrString("ErrorMessage", "Encountered error while trying to force open scene."));
const Error::Code forceloadpartialerr = Error::_registerErrorMessage("forceloadpartialerr", TrString("ErrorMessage", "Some images could not be recovered."));
// Takes the number of images recovered: 12 gives "Recovered 12 images."
const Error::Code forcepartialdetailserr = Error::_registerErrorMessage("forcepartialdetailserr", TrString("ErrorMessage", "Recovered %0 images."));
const Error::Code imgsectdataerr = Error::_registerErrorMessage("imgsectdataerr", TrString("ErrorMessage", "Corrupt image data sections encountered in %0."));
const Error::Code loadcleanerr = Error::_registerErrorMessage("loadcleanerr", TrString("ErrorMessage", "Failed to clean up file."));
const Error::Code loadcorrupt = Error::_registerErrorMessage("loadcorrupt", TrString("ErrorMessage", "Failed to load image metadata, the save file might be corrupt."));
// A general headline that gains from a cause below it. An error raised as loadopenerr and then
// wrapped with this code prints "Open failed." and, behind a tab on the next line, "Could not open
// save file."
const Error::Code loaderr = Error::_registerErrorMessage("loaderr", TrString("ErrorMessage", "Open failed."));
// Just the placeholder is replaced, so when a path becomes a link in the HTML form, the closing
// period stays outside it.
const Error::Code loadgenericdetails = Error::_registerErrorMessage("loadgenericdetails", TrString("ErrorMessage", "Failed opening %0."));
const Error::Code loadintegerr = Error::_registerErrorMessage("loadintegerr", TrString("ErrorMessage", "Failed to verify the integrity of the file to open."));
const Error::Code loaditemserr = Error::_registerErrorMessage("loaditemserr", TrString("ErrorMessage", "Failed to load image metadata."));
const Error::Code loadmigrateerr = Error::_registerErrorMessage("loadmigrateerr", TrString("ErrorMessage", "Failed to migrate file to latest save file format."));
const Error::Code loadopenerr = Error::_registerErrorMessage("loadopenerr", TrString("ErrorMessage", "Could not open save file."));
const Error::Code loadsceneerr = Error::_registerErrorMessage("loadsceneerr", TrString("ErrorMessage", "Failed to load previous scene state."));
// The version of the file comes first and that of the running program second. Reversed, the
// sentence would still read well but tell the user the opposite.
const Error::Code loadtoonewerr2 = Error::_registerErrorMessage("loadtoonewerr2", TrString("ErrorMessage", "This Brimlow file is from a newer version of Brimlow (%0), you are currently using Brimlow %1. Please update to be able to open it."));
// Has no room for versions. Passing them here would put them in parentheses after the final
// period, so loadtoonewerr2 is the code to use when both are known.
const Error::Code loadtoonewerr = Error::_registerErrorMessage("loadtoonewerr", TrString("ErrorMessage", "The save file was saved with a newer version of Brimlow, please update to be able to open it."));
const Error::Code loadunknown = Error::_registerErrorMessage("loadunknown", TrString("ErrorMessage", "Unrecognized Brimlow save file."));
const Error::Code marksavederr = Error::_registerErrorMessage("marksavederr", TrString("ErrorMessage", "Failed to update saved status of the temporary save file. All changes were saved successfully but upcoming changes might encounter issues unless this is resolved."));
const Error::Code metadataerr2 = Error::_registerErrorMessage("metadataerr2", TrString("ErrorMessage", "The Brimlow file you are trying to open is corrupt and can not be opened."));
const Error::Code metadataerr = Error::_registerErrorMessage("metadataerr", TrString("ErrorMessage", "Corrupt metadata encountered in %0."));
const Error::Code recovererror2 = Error::_registerErrorMessage("recovererror2", TrString("ErrorMessage", "Failed to recover data from %0."));
const Error::Code recovererror = Error::_registerErrorMessage("recovererror", TrString("ErrorMessage", "Recover failed."));
const Error::Code savecleanerr = Error::_registerErrorMessage("savecleanerr", TrString("ErrorMessage", "Failed to clean up file before saving."));
// The last sentence is a promise to the user, so this code fits only failures that left the
// existing file untouched. savecommiterr gives the same advice without that promise.
const Error::Code savecommiterr2 = Error::_registerErrorMessage("savecommiterr2", TrString("ErrorMessage", "Unable to write save file. Try saving to another location. No existing file has been modified."));
const Error::Code savecommiterr = Error::_registerErrorMessage("savecommiterr", TrString("ErrorMessage", "Unable to write save file. Try saving to another location."));
const Error::Code saveerr = Error::_registerErrorMessage("saveerr", TrString("ErrorMessage", "Save failed."));
// Carries no words of its own, so the argument has to be a full sentence that makes sense to the
// user, for instance as a detail under saveerr.
const Error::Code saveerrdetail = Error::_registerErrorMessage("saveerrdetail", TrString("", "%0"));
const Error::Code saveheadererr = Error::_registerErrorMessage("saveheadererr", TrString("ErrorMessage", "Failed writing file header."));
const Error::Code saveimgwriteerr = Error::_registerErrorMessage("saveimgwriteerr", TrString("", "%0"));
// The size must arrive as text with its unit, since a raw byte count would be printed without one.
// Below savenospaceerr, itself below saveerr, the arguments "2 GB" and Data print behind two tabs
// as "Needs at least 2 GB on disk 'Data'."
const Error::Code savenospaceerr2 = Error::_registerErrorMessage("savenospaceerr2", TrString("ErrorMessage", "Needs at least %0 on disk '%1'."));
const Error::Code savenospaceerr = Error::_registerErrorMessage("savenospaceerr", TrString("ErrorMessage", "Not enough space to save."));
const Error::Code saveopenerr = Error::_registerErrorMessage("saveopenerr", TrString("ErrorMessage", "Could not open file for save."));
const Error::Code savethumberr = Error::_registerErrorMessage("savethumberr", TrString("ErrorMessage", "Failed writing thumbnail."));
const Error::Code cleanuperr = Error::_registerErrorMessage("cleanuperr", TrString("ErrorMessage", "Failed to clean up after restoring previous autosave. You may be asked to restore this file again next time you start Brimlow until this issue is resolved."));
const Error::Code commanderr2 = Error::_registerErrorMessage("commanderr2", TrString("ErrorMessage", "The last change failed to save to temporary storage and will not be included in this save operation until that issue is resolved."));
// Speaks of "the following issue", which is whatever toString() or toHtml() prints from the
// details. Raised without a detail, or shown through message(), which leaves details out, the
// sentence points at nothing.
const Error::Code commanderr = Error::_registerErrorMessage("commanderr", TrString("ErrorMessage", "Failed saving last change to memory, the following issue must be resolved before continuing."));
// Scene database
const Error::Code dblocked = Error::_registerErrorMessage("dblocked", TrString("ErrorMessage", "Database is locked, wait until it is unlocked and try again. Please report this issue to the Brimlow developers."));
const Error::Code recovernofounderr = Error::_registerErrorMessage("recovernofounderr", TrString("ErrorMessage", "Couldn't find anything to recover."));
const Error::Code recoveropenerr = Error::_registerErrorMessage("recoveropenerr", TrString("ErrorMessage", "Failed to open recovery file."));
const Error::Code sqliteerr = Error::_registerErrorMessage("sqliteerr", TrString("ErrorMessage", "Failed to operate on the temporary save file."));
// Like commanderr, announces problems that have to be present as details.
const Error::Code sqlitelocked = Error::_registerErrorMessage("sqlitelocked", TrString("ErrorMessage", "Failed to access the temporary save file, please resolve the following problems to be able to continue."));
const Error::Code sqliterawerr = Error::_registerErrorMessage("sqliterawerr", TrString("", "%0"));
// Version first, then where it was read: X and a.brw end the message with "Version loaded: X from
// a.brw."
const Error::Code vererror = Error::_registerErrorMessage("vererror", TrString("ErrorMessage", "Encountered an invalid file version: Version loaded: %0 from %1."));
// Editing operations, export and clipboard
const Error::Code dragcopyerr = Error::_registerErrorMessage("dragcopyerr", TrString("ErrorMessage", "Failed copying some items."));
// The digit does not rank the two codes: this one reports that some images failed, while imgexperr
// below speaks of the export as a whole.
const Error::Code imgexperr2 = Error::_registerErrorMessage("imgexperr2", TrString("ErrorMessage", "Failed to export some images."));
const Error::Code imgexperr = Error::_registerErrorMessage("imgexperr", TrString("ErrorMessage", "Failed to export images."));
// The escapes put double quotes around the template, the slash and a single backslash. The
// template a/b therefore starts the message as: The naming template "a/b" can not be used.
const Error::Code nametemplateerr = Error::_registerErrorMessage("nametemplateerr", TrString("ErrorMessage", "The naming template \"%0\" can not be used: it must name a file inside the chosen folder, so it may not contain \"/\" or \"\\\", nor be \".\" or \"..\"."));
const Error::Code sceneexperr = Error::_registerErrorMessage("sceneexperr", TrString("ErrorMessage", "Failed to export scene."));
const Error::Code duperr = Error::_registerErrorMessage("duperr", TrString("ErrorMessage", "Failed duplicating some items."));
const Error::Code modifyerr = Error::_registerErrorMessage("modifyerr", TrString("ErrorMessage", "Image modify operation encountered errors."));
const Error::Code relinkerr = Error::_registerErrorMessage("relinkerr", TrString("ErrorMessage", "Relinking failed."));
const Error::Code pastedatainvalid = Error::_registerErrorMessage("pastedatainvalid", TrString("ErrorMessage", "Received paste data was invalid."));
const Error::Code pasteerr = Error::_registerErrorMessage("pasteerr", TrString("ErrorMessage", "Encountered errors while pasting."));
const Error::Code pastesenderr = Error::_registerErrorMessage("pastesenderr", TrString("ErrorMessage", "Encountered errors while sending paste data."));
const Error::Code pastevererr = Error::_registerErrorMessage("pastevererr", TrString("ErrorMessage", "Can't paste between Brimlow instances of different versions."));
// Updater
const Error::Code cpupdaterr2 = Error::_registerErrorMessage("cpupdaterr2", TrString("ErrorMessage", "Unable to setup directory structure for update copy."));
// Source first, then destination. In the HTML form arguments are escaped but the message itself is
// not: the arrow's > still displays as itself, while a < or & added to a message in this list
// could be read as markup.
const Error::Code cpupdaterr3 = Error::_registerErrorMessage("cpupdaterr3", TrString("ErrorMessage", "Unable to copy file to update space: %0 -> %1"));
const Error::Code cpupdaterr4 = Error::_registerErrorMessage("cpupdaterr4", TrString("ErrorMessage", "Failed to copy update files."));
const Error::Code cpupdaterr = Error::_registerErrorMessage("cpupdaterr", TrString("ErrorMessage", "Could not create temporary update directory."));
const Error::Code critupdaterr1 = Error::_registerErrorMessage("critupdaterr1", TrString("ErrorMessage", "Unable to restore file: %0 -> %1"));
// Ends in a colon, so it expects a detail to print below it, such as critupdaterr1 with the two
// paths.
const Error::Code critupdaterr = Error::_registerErrorMessage("critupdaterr", TrString("ErrorMessage", "Update failed, Brimlow might need to be reinstalled. Please report the following error to the developers:"));
const Error::Code downloaderr = Error::_registerErrorMessage("downloaderr", TrString("ErrorMessage", "Failed to download files."));
// File first, then the reason. The reason closes the sentence without a period, so it can bring
// its own.
const Error::Code downloadfileerr = Error::_registerErrorMessage("downloadfileerr", TrString("ErrorMessage", "Download of file %0 failed: %1"));
const Error::Code downloadpatherr = Error::_registerErrorMessage("downloadpatherr", TrString("ErrorMessage", "Failed to create path for downloaded file %0."));
const Error::Code invpatherr = Error::_registerErrorMessage("invpatherr", TrString("ErrorMessage", "The server provided invalid file paths."));
// Nothing is wrong in this case, yet Error(nodownloaderr) has the kind Failure, as the constructor
// without a kind sets it. Callers that want another kind have to pass it.
const Error::Code nodownloaderr = Error::_registerErrorMessage("nodownloaderr", TrString("ErrorMessage", "No files to download, all files are up to date."));
// Same argument order as savenospaceerr2, size with unit and then disk, but here they fill the
// second sentence of a message that stands by itself.
const Error::Code nospaceupdaterr = Error::_registerErrorMessage("nospaceupdaterr", TrString("ErrorMessage", "There is not enough space on the disk for the temporary update files. Needs at least %0 on disk '%1'."));
const Error::Code procrestarterr = Error::_registerErrorMessage("procrestarterr", TrString("ErrorMessage", "Failed closing processes. If the update fails try restarting the computer."));
const Error::Code tmpupdateerr = Error::_registerErrorMessage("tmpupdateerr", TrString("ErrorMessage", "Failed to create space for update files."));
// The code does not make an error a cancellation. Error(updatecancel) has the kind Failure and
// isCancelled() is false; Error(Error::Cancelled, updatecancel) shows the same text and answers
// true.
const Error::Code updatecancel = Error::_registerErrorMessage("updatecancel", TrString("ErrorMessage", "Update canceled."));
const Error::Code updatecperr = Error::_registerErrorMessage("updatecperr", TrString("ErrorMessage", "Failed to copy %0 to %1."));
const Error::Code updatedeperror = Error::_registerErrorMessage("updatedeperror", TrString("ErrorMessage", "Failed installing dependencies."));
const Error::Code updatedotcleanerr = Error::_registerErrorMessage("updatedotcleanerr", TrString("ErrorMessage", "Failed to run dot_clean to merge extended file attributes."));
const Error::Code updatefetcherr = Error::_registerErrorMessage("updatefetcherr", TrString("ErrorMessage", "Failed to fetch version data."));
// Old place first, new place second, the order updatecperr uses as well.
const Error::Code updatemoveerr = Error::_registerErrorMessage("updatemoveerr", TrString("ErrorMessage", "Failed to move %0 to %1."));
const Error::Code updatepermerr = Error::_registerErrorMessage("updatepermerr", TrString("ErrorMessage", "Failed to set file permissions for %0."));
const Error::Code updaterr = Error::_registerErrorMessage("updaterr", TrString("ErrorMessage", "Update failed. Check details or try downloading Brimlow again."));
// The tool names are fixed text and just the file is filled in, so a change in the tools that are
// tried has to be repeated in this sentence.
const Error::Code updatesudoerr = Error::_registerErrorMessage("updatesudoerr", TrString("ErrorMessage", "Sufficient permissions were not granted for file %0. Tried pkexec, gksudo, sudo -A... please install/configure one of them or manually download and install an updated package."));
const Error::Code updatesymerr = Error::_registerErrorMessage("updatesymerr", TrString("ErrorMessage", "Failed to create symbolic link for file %0."));
// Suits a lower case system text: "permission denied" is shown as "Permission denied".
const Error::Code updatesyserr = Error::_registerErrorMessage("updatesyserr", TrString("", "%0"));
const Error::Code updatetmperr = Error::_registerErrorMessage("updatetmperr", TrString("ErrorMessage", "Failed to create temporary directory structure for %0."));
const Error::Code updatewriteerr = Error::_registerErrorMessage("updatewriteerr", TrString("ErrorMessage", "Failed to write downloaded files."));
// Good news carried as an error: isSet() is true for it under every kind but NoError, so a caller
// that tests isSet() alone treats it like a failed update and has to compare code() to tell them
// apart.
const Error::Code uptodateerr = Error::_registerErrorMessage("uptodateerr", TrString("ErrorMessage", "Your version of Brimlow is up to date."));
// Takes the file, the checksum found and the checksum expected: a.zip, 12ab and 34cd give
// "Checksum of file a.zip was 12ab, server said 34cd." Swapping the last two still reads well but
// blames the wrong side.
const Error::Code verificationerr2 = Error::_registerErrorMessage("verificationerr2", TrString("ErrorMessage", "Checksum of file %0 was %1, server said %2."));
// Names no file itself. With one verificationerr2 per file as details, the kind comes from the
// first of them, and an empty detail list still gives a Failure.
const Error::Code verificationerr = Error::_registerErrorMessage("verificationerr", TrString("ErrorMessage", "Verification of downloaded files failed."));

} // namespace ErrorCodes
