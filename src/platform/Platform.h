#pragma once
// The platform layer: the one place that speaks to the operating system, SDL, OpenGL, FFmpeg and
// OpenSSL. Nothing above it includes a system header of those; each service has one narrow header
// here, and this one says what each offers, what it costs and on which threads it may be used.
// It declares nothing itself: include the header of the service.
//
// platform (calix_platform), no outside library but threads:
//   Rand.h           the process-wide 15-bit generator, one atomic state: any thread, but the
//                    sequence is shared (threads that draw change each other's); RandSequence for
//                    a computation that must repeat whichever thread runs it.
//   Time.h           the wrapping millisecond tick count (a clock read), sleeping, calendar time.
//   Thread.h         named threads with best-effort priorities; Event.h auto- and manual-reset
//                    events. Creating a thread is a system call; waits block.
//   ByteCursor.h, ByteFields.h, ByteOrder.h, EqualPrefix.h
//                    bounds-checked little-endian records in memory: inline, no allocation but
//                    the writer's buffer; any thread on its own buffer.
//   LargeBlock.h     huge-page-backed blocks for big random-access arrays (one mmap each).
//   SharedMemory.h   named shared memory (shm_open, 0600), unlinked by its maker on close.
//   CrashHandler.h, SafeOutput.h
//                    the fault reporter on its own signal stack; only async-signal-safe calls.
//   Cpu.h, PowerStatus.h, Process.h, Module.h, User.h, DebugOutput.h
//                    small queries and the process's end; each a system call or a file read.
// platform/files (calix_platform_files):
//   FileSystem.h     paths with "\" or "/", looked up without regard to case where the exact
//                    spelling is missing (a directory listing per missing component: resolve
//                    once and keep the result). LowLevelFile.h, CustomStream.h,
//                    MemoryStream.h: files and stdio streams over memory or custom readers.
//   FileMapping.h    read-only mapped files (mmap: the pages load as they are touched).
//   Registry.h       the registry stand-in: typed values in one text file under the user's
//                    configuration folder, which each read and write opens (a file access each).
//   ProfileText.h, TextLine.h
//                    INI-style profile values and whole lines of text files of any length.
// platform/net (calix_platform_net):
//   Socket.h         the socket calls the comms layer names (POSIX sockets; blocking unless set
//                    otherwise), any thread on its own socket. Crypto.h: hashes, HMAC and random
//                    bytes through OpenSSL.
// platform/crash (calix_platform_crash): what the crash report is made of (core dump, machine context,
//   process maps, system information), all async-signal-safe.
// platform/desktop (calix_platform_desktop), over SDL2:
//   GameWindow.h     the game window and its thread-safe message queue: any thread posts; SDL's
//                    video and events, the window procedure and dispatch run on the main thread.
//   Display.h, MessageBox.h, InputDevices.h, InputState.h, Joystick.h, WindowMessages.h
//                    the display modes, message boxes (a display or standard error), keyboard,
//                    mouse and joysticks by DirectInput scan code: the main thread pumps the
//                    events in; any thread delivers, acquires or reads (one lock a call) and
//                    polls the joysticks (nothing waits).
// platform/media (calix_platform_media):
//   Audio.h          sound buffers with lock, play, loop, volume, pan and frequency, mixed by our
//                    own mixer for SDL's audio (a few multiplications per sample and buffer); a
//                    Lock copies the region out and Unlock back under the device's lock; any thread.
//   MovieDecoder.h   movies decoded through FFmpeg, frame by frame, on the caller's thread.
// platform/video (calix_platform_video), over OpenGL 3.3 through libepoxy:
//   VideoDisplay.h, VideoDevice3D.h, VideoBlit.h, VideoFormat.h, VideoPalette.h, GlContext.h
//                    CPU surfaces in the game's pixel formats with lock, blits and flips, and the
//                    3D device of render and texture-stage states. A surface lives in memory; it is
//                    uploaded or read back only when the other side needs it (the expensive step).
//                    The GL context belongs to the thread that made it current (the main thread
//                    with a display; headless, the EGL surfaceless context of its maker).
