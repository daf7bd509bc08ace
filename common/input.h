// The package's input and output layer, all of it: what a harness or a tool
// that reads like the programs includes. A program includes the pieces it
// uses.
//
//   io/status.h      the exit statuses and what each says
//   io/state.h       the one state per process, and the harness's routing
//   io/descriptor.h  reads and writes that finish what they can
//   io/ending.h      a line on standard error and a status
//   io/writer.h      Output: answers to standard output in large pieces
//   io/failure.h     bad input and out of memory, answers given so far first
//   io/lines.h       line and column of a token, for messages
//   io/source.h      standard input mapped, read in blocks, or handed over
//   io/reader.h      Reader: checked integers, one token at a time
//   io/harness.h     in-process runs: attach, call, detach
//   io/entry.h       a program's main: --help, arguments, its run
//   task_reader.h    the range gcd-sum task's checks: TaskReader, Lookahead
//   task_help.h      what a range gcd-sum solver says in --help
#pragma once

#include "common/io/descriptor.h"
#include "common/io/ending.h"
#include "common/io/entry.h"
#include "common/io/failure.h"
#include "common/io/harness.h"
#include "common/io/lines.h"
#include "common/io/reader.h"
#include "common/io/source.h"
#include "common/io/state.h"
#include "common/io/status.h"
#include "common/io/writer.h"
#include "common/task_help.h"
#include "common/task_reader.h"
