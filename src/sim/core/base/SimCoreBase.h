#pragma once
// The sim core's base (calix_sim_core_base): what the sim's objects and loop share below the
// driver, and the interfaces the higher sim libraries implement. It declares nothing itself:
// include the header of the part.
//
//   SimLoopState.h      the states the SimLoop and StartLoop threads walk, their four events, the
//                       pass's clocks and frame timing: written by those threads, read anywhere.
//   SimMath.h           the small maths library: wrappers, limits, filters and integrators whose
//                       state the caller keeps (inline, a few float operations, no allocation).
//   SimInitData.h       the creation record of one sim object (the deaggregation fills it).
//   SimTarget.h         a target entry with its relative geometry; it holds a counted reference on
//                       its object while it is referenced itself.
//   SimCampaignLink.h   the link of a sim object to its campaign unit or objective.
//   SimBrain.h, SimSensor.h, SimStores.h, SimFireControl.h, SimFaults.h, SimDrawable.h
//                       what a vehicle asks of its brain, sensors, stores, fire control, failures
//                       and drawable: interfaces the AI, weapons, sensors, avionics and renderers
//                       implement; a vehicle without one gets a base that does nothing.
//   SimHooks.h, SimVehicleHooks.h
//                       what the core asks of the layers above it (display, sound, recorder, AI,
//                       navigation; brains, sensors, stores, avionics): registered once at start-up,
//                       each unset hook doing the least its caller needs and saying so once.
//   SimMemoryPools.h    the pools' announcements (objects use the ordinary allocator).
//
// Threads: the objects, their interfaces and hooks run on the SimLoop thread, but for the
// wake-up and list calls the campaign thread makes (sim/core/objects/SimDriver.h).
