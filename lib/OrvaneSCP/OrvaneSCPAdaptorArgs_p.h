// Argument lists of the adaptor slots, for the sources that define them.
// Each source includes this header and undefines the names at its end.

#define SCPA_SET_ARGS                                                                                      \
    DeviceControl::IFacade *facade, const SCPMMS::MMSAddrInfo &address, uint8_t factor,                    \
        const Expression::IExpression *expression, const Expression::PrmAttribute &attribute
// Unnamed twin of SCPA_SET_ARGS for definitions that ignore their arguments and would otherwise
// raise unused-parameter warnings. Types and order have to stay equal in both, or the definitions
// stop matching their declarations.
#define SCPA_SET_UNUSED                                                                                    \
    DeviceControl::IFacade*, const SCPMMS::MMSAddrInfo&, uint8_t, const Expression::IExpression*,          \
        const Expression::PrmAttribute&
// A read carries no factor; the rest follows the set list.
#define SCPA_READ_ARGS                                                                                     \
    DeviceControl::IFacade *facade, const SCPMMS::MMSAddrInfo &address, const Expression::IExpression *expression, \
        const Expression::PrmAttribute &attribute
#define SCPA_READ_UNUSED \
    DeviceControl::IFacade*, const SCPMMS::MMSAddrInfo&, const Expression::IExpression*, const Expression::PrmAttribute&
#define SCPA_ATTRIB_ARGS DeviceControl::IFacade *facade, const uint32_t *fastAddress, uint32_t levels
// Works only where SCPA_SET_ARGS named the parameters; the caller appends the value or text
// itself.
#define SCPA_PASS_SET facade, address, factor, expression, attribute
#define SCPA_PASS_READ facade, address, expression, attribute
