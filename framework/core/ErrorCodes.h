/*
 * Declares the error identities that functions wrap in an Error and hand back to their caller, as
 * FileUtils.cpp does, with a list of values where the failure has details; success is the empty
 * Error and has no code here. Each name is one object for the whole program: extern gives the
 * const external linkage, where a plain const would be a separate copy in each source file. A new
 * code therefore needs a declaration here and one definition in a source file, and a forgotten
 * definition shows up only when linking. Initialisers of static objects in other source files must
 * not rely on these codes being ready.
 */
#pragma once

#include "core/Error.h"

// Every error code of the program, registered with its message before main runs.
namespace ErrorCodes {

// Framework (raised by the file and stream functions)
extern const Error::Code filerr;
// Comes with or without a value: openLink passes none for an empty text, but passes the text when
// the local file does not exist or openUrl returns false. Whoever reads the values cannot count on
// one being there.
extern const Error::Code opensrcmissing;
// Stands for ReadCorruptData in dataStreamError. QDataStream keeps its first failure until
// resetStatus, so running past the end later does not replace this one.
extern const Error::Code streamcorrupterr;
// Stands for ReadPastEnd. Reading a quint32 with two bytes left yields 0, which looks like valid
// data, so the status has to be checked before the value is used.
extern const Error::Code streampastenderr;
// Stands for WriteFailed and carries neither path nor system text; those come from fileError on
// the device. QFile buffers its writes, so a full disk may show only at a flush, after the
// stream's status was found fine.
extern const Error::Code streamwriteerr;
extern const Error::Code savenotfileerr;
// Shell integration (file associations, thumbnail provider, restart, scene location)
extern const Error::Code findexperr;
extern const Error::Code assoerr;
extern const Error::Code assoinsterr;
extern const Error::Code assouninsterr;
extern const Error::Code openscenelocerr;
extern const Error::Code periodicflusherr;
// A trailing digit makes a separate object: using restarterr2 for restarterr compiles without
// complaint but reports a different code.
extern const Error::Code restarterr2;
extern const Error::Code restarterr;
extern const Error::Code thumbinsterr;
extern const Error::Code thumbmisserr;
extern const Error::Code thumbregerr;
extern const Error::Code thumbuninsterr;
// Canvas and resources
extern const Error::Code invalidreserr;
extern const Error::Code addnoteerr;
extern const Error::Code noimgslideshowerr;
extern const Error::Code openlinkerr;
extern const Error::Code opensrcerr;
extern const Error::Code addgrouperr;
extern const Error::Code adddrawerr;
// Image data, loading and caches
extern const Error::Code imgdatafileerr;
extern const Error::Code imgdatafilemissing;
extern const Error::Code imgdataemptyerr;
extern const Error::Code imgdataemptyimgerr;
extern const Error::Code imgdataerr;
extern const Error::Code imgcutshorterr;
extern const Error::Code imgbadheadererr;
extern const Error::Code imgunknownkinderr;
extern const Error::Code imgtoolargeerr;
extern const Error::Code imgnoroomerr;
extern const Error::Code imgdataloaderr;
extern const Error::Code imgloadunsupportederr;
extern const Error::Code imgsaveerr;
extern const Error::Code imgwriteerr;
extern const Error::Code imgfolderloaderr;
extern const Error::Code imgloaderr;
extern const Error::Code imgsloaderr;
extern const Error::Code networkfetcherr;
extern const Error::Code cacheerr;
extern const Error::Code cacheinvaliderr;
extern const Error::Code tmpdirerr;
extern const Error::Code cacheinvaliderr2;
extern const Error::Code cachenotamovie;
extern const Error::Code cachetoofewframes;
extern const Error::Code missingloaderr;
// Scene files: open, save, recovery, autosave
extern const Error::Code autosavediscerr;
extern const Error::Code logsaveerr;
extern const Error::Code forceloadcompleteerr;
extern const Error::Code forceloaderr;
extern const Error::Code forceloadpartialerr;
extern const Error::Code forcepartialdetailserr;
extern const Error::Code imgsectdataerr;
extern const Error::Code loadcleanerr;
extern const Error::Code loadcorrupt;
extern const Error::Code loaderr;
extern const Error::Code loadgenericdetails;
extern const Error::Code loadintegerr;
extern const Error::Code loaditemserr;
extern const Error::Code loadmigrateerr;
extern const Error::Code loadopenerr;
extern const Error::Code loadsceneerr;
extern const Error::Code loadtoonewerr2;
extern const Error::Code loadtoonewerr;
extern const Error::Code loadunknown;
extern const Error::Code marksavederr;
extern const Error::Code metadataerr2;
extern const Error::Code metadataerr;
extern const Error::Code recovererror2;
extern const Error::Code recovererror;
extern const Error::Code savecleanerr;
extern const Error::Code savecommiterr2;
extern const Error::Code savecommiterr;
extern const Error::Code saveerr;
extern const Error::Code saveerrdetail;
extern const Error::Code saveheadererr;
extern const Error::Code saveimgwriteerr;
extern const Error::Code savenospaceerr2;
extern const Error::Code savenospaceerr;
extern const Error::Code saveopenerr;
extern const Error::Code savethumberr;
extern const Error::Code cleanuperr;
extern const Error::Code commanderr2;
extern const Error::Code commanderr;
// Scene database
extern const Error::Code dblocked;
extern const Error::Code recovernofounderr;
extern const Error::Code recoveropenerr;
extern const Error::Code sqliteerr;
extern const Error::Code sqlitelocked;
extern const Error::Code sqliterawerr;
extern const Error::Code vererror;
// Editing operations, export and clipboard
extern const Error::Code dragcopyerr;
extern const Error::Code imgexperr2;
extern const Error::Code imgexperr;
// Returned by nameTemplateError with the pattern as its only value: "a/b" and ".." are refused,
// "a..b" and the empty pattern pass. fileNameFromPattern does not raise it but drops the
// separators, so "a/b" becomes "ab".
extern const Error::Code nametemplateerr;
extern const Error::Code sceneexperr;
extern const Error::Code duperr;
extern const Error::Code modifyerr;
extern const Error::Code relinkerr;
extern const Error::Code pastedatainvalid;
extern const Error::Code pasteerr;
extern const Error::Code pastesenderr;
extern const Error::Code pastevererr;
// Updater
extern const Error::Code cpupdaterr2;
extern const Error::Code cpupdaterr3;
extern const Error::Code cpupdaterr4;
extern const Error::Code cpupdaterr;
// The digits follow no common rule: this name counts from 1 beside critupdaterr, while cpupdaterr
// goes on with 2, so a name cannot be worked out from its neighbours.
extern const Error::Code critupdaterr1;
extern const Error::Code critupdaterr;
extern const Error::Code downloaderr;
extern const Error::Code downloadfileerr;
extern const Error::Code downloadpatherr;
extern const Error::Code invpatherr;
extern const Error::Code nodownloaderr;
extern const Error::Code nospaceupdaterr;
extern const Error::Code procrestarterr;
extern const Error::Code tmpupdateerr;
extern const Error::Code updatecancel;
extern const Error::Code updatecperr;
extern const Error::Code updatedeperror;
extern const Error::Code updatedotcleanerr;
extern const Error::Code updatefetcherr;
extern const Error::Code updatemoveerr;
extern const Error::Code updatepermerr;
extern const Error::Code updaterr;
extern const Error::Code updatesudoerr;
extern const Error::Code updatesymerr;
extern const Error::Code updatesyserr;
extern const Error::Code updatetmperr;
extern const Error::Code updatewriteerr;
extern const Error::Code uptodateerr;
extern const Error::Code verificationerr2;
extern const Error::Code verificationerr;

} // namespace ErrorCodes
