#pragma once
class Installation;

// An example calix.cfg: commented "set" and "log" lines that show the syntax and change nothing.
void WriteSampleConfig(const Installation& data);
