// Ends a source that included OrvaneSCPAdaptorArgs_p.h.
#undef SCPA_SET_ARGS
#undef SCPA_SET_UNUSED
#undef SCPA_READ_ARGS
#undef SCPA_READ_UNUSED
#undef SCPA_ATTRIB_ARGS
#undef SCPA_PASS_SET
#undef SCPA_PASS_READ
