#pragma once
class Installation;

// config\keystrokes.key, written through the key file writer.
void WriteSampleKeyFile(const Installation& data);
