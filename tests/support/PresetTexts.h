#pragma once

// A user preset file as a person has it, for the tests of the file format and of the tools that read it.
inline constexpr const char* warmSwellPresetText = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                   "<TREADMOOR_PRESET formatVersion=\"1\" name=\"Warm Swell\">\n"
                                                   "  <PARAM id=\"heelDb\" value=\"-60\"/>\n"
                                                   "  <PARAM id=\"toeDb\" value=\"-3.5\"/>\n"
                                                   "  <PARAM id=\"curveTaper\" value=\"0.3\"/>\n"
                                                   "  <PARAM id=\"curveFocus\" value=\"-0.44\"/>\n"
                                                   "  <PARAM id=\"invert\" value=\"1\"/>\n"
                                                   "</TREADMOOR_PRESET>\n";
